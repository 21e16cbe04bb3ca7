#pragma once
// What every window system's backend builds its peers on: one maker for each
// kind of the model's list (VCL_CONTROL_KINDS), written beside that kind's
// peer class, and the table that finds the maker by a control's exact class.
// A backend names the peer pointer its makers return (PeerPtr) and what it
// makes a peer in (PeerParent); the rest is the same for every backend.
#include <typeindex>
#include <unordered_map>

#include "platform/vcl/formclasses.h"
#include "platform/vcl/runtime.h"

// In a backend's namespace, where PeerPtr and PeerParent name its types:
// declares MakePeer<T>(T&, PeerParent) and its definition for every kind, so
// that a kind without one fails to link, naming the backend's MakePeer<kind>.
// A maker returns null only where the control cannot be shown where it stands
// (a tab sheet outside a page control).
// T is a type, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define VCL_DECLARE_PEER_MAKER(T)                                                                                      \
    template <>                                                                                                        \
    PeerPtr MakePeer(T& control, PeerParent parent);
#define VCL_DECLARE_PEER_MAKERS                                                                                        \
    template <class T>                                                                                                 \
    PeerPtr MakePeer(T& control, PeerParent parent);                                                                   \
    VCL_CONTROL_KINDS(VCL_DECLARE_PEER_MAKER)
// NOLINTEND(bugprone-macro-parentheses)

namespace vcl {

// The peer for any control: make(control, parent) with the control as its
// own kind, which a generic lambda passes on to the backend's MakePeer
// ([](auto& kind, PeerParent p) { return MakePeer(kind, p); }). Throws for a
// class that is not one of the model's kinds.
template <class PeerPtr, class PeerParent, class Make>
PeerPtr MakePeerByKind(TControl& control, PeerParent parent, Make) {
    using Maker = PeerPtr (*)(TControl&, PeerParent);
    // By the exact class: a kind derived from another (a push button with a
    // glyph is a push button) has a peer of its own.
    static const std::unordered_map<std::type_index, Maker> makers = {
// T is a type, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define VCL_PEER_MAKER(T)                                                                                              \
    {typeid(T), [](TControl& c, PeerParent p) -> PeerPtr { return Make{}(static_cast<T&>(c), p); }},
        // NOLINTEND(bugprone-macro-parentheses)
        VCL_CONTROL_KINDS(VCL_PEER_MAKER)
#undef VCL_PEER_MAKER
    };
    auto it = makers.find(typeid(control));
    if (it == makers.end())
        throw Exception("No kind of control is registered for " + control.Name + " (" + typeid(control).name() + ")");
    return it->second(control, parent);
}

} // namespace vcl
