// The model's list of kinds and the form generator's schema name the same
// classes: a kind the generator does not know could never be put on a form,
// and a class it knows that the model does not list would have no peer.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "formschema.h"
#include "platform/vcl/formclasses.h"

TEST(ControlKinds, EveryKindIsKnownToTheFormGenerator) {
#define VCL_CHECK_SCHEMA(T) EXPECT_TRUE(formschema::FindClass(#T)) << #T << " has no entry in tools/formschema.cpp";
    VCL_CONTROL_KINDS(VCL_CHECK_SCHEMA) VCL_COMPONENT_KINDS(VCL_CHECK_SCHEMA)
#undef VCL_CHECK_SCHEMA
}

TEST(ControlKinds, EveryControlTheGeneratorKnowsIsAListedKind) {
    std::set<std::string> listed = {
#define VCL_NAME(T) #T,
        VCL_CONTROL_KINDS(VCL_NAME) VCL_COMPONENT_KINDS(VCL_NAME)
#undef VCL_NAME
    };
    // The bases a description never places by themselves are no kinds.
    for (const std::string& name : formschema::ClassNames())
        EXPECT_EQ(listed.count(name) == 1, formschema::FindClass(name)->placeable) << name;
}
