/*
 * Table-driven checks of two splitters of argument text. lnx::SplitCommandLine splits at blanks
 * and tabs, groups quoted runs and lets backslashes escape quotes. rtl::SplitParamWords splits at
 * every byte up to the blank and treats backslashes as ordinary. Each table row becomes one named
 * test instance, so a failure reports the row's name and its input.
 */
#include "platform/linux/cmdline.h"
#include "platform/rtl/sysutils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// The name becomes the instance's test name through the generator given to
// INSTANTIATE_TEST_SUITE_P, so every row's name must be unique in its table and hold only letters,
// digits and underscores.
struct SplitCase {
    const char* name;
    std::string params;
    Args expected;
};

class SplitCommandLineTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, SplitsLikeTheClassicRuntime) {
    // The input is printed in brackets so leading or trailing blanks and tabs show in a failure
    // message.
    EXPECT_EQ(lnx::SplitCommandLine(GetParam().params), GetParam().expected) << "params: [" << GetParam().params << "]";
}

// In the strings below, \\ is one backslash and \" one quote of the input.
const SplitCase kCases[] = {
    {"Empty", "", {}},
    {"OnlyBlanksAndTabs", " \t  \t", {}},
    {"BlanksSeparate", "a b", {"a", "b"}},
    {"LeadingTrailingAndRepeatedSeparators", "  a \t\tb  \t", {"a", "b"}},
    {"OtherWhitespaceIsNoSeparator", "a\nb\rc\vd", {"a\nb\rc\vd"}},
    {"QuotesGroupAndAreDropped", "\"a b\" c", {"a b", "c"}},
    {"QuotedRunInsideAnArgument", "x\"a b\"y z", {"xa by", "z"}},
    {"TabInsideQuotesIsKept", "\"a\tb\"", {"a\tb"}},
    {"UnclosedQuoteRunsToTheEnd", "\"a b  ", {"a b  "}},
    {"EmptyQuotedArgument", "\"\"", {""}},
    {"EmptyQuotedArgumentsBetweenOthers", "a \"\" \"\" b", {"a", "", "", "b"}},
    {"EmptyQuotedRunInsideAnArgumentAddsNothing", "a\"\"b", {"ab"}},
    {"DoubledQuoteInQuotedRunIsLiteralAndRunGoesOn", "\"a\"\"b c\"", {"a\"b c"}},
    {"FourQuotesGiveOneQuote", "\"\"\"\"", {"\""}},
    {"ThreeQuotesGiveOneQuote", "\"\"\" x", {"\" x"}},
    {"BackslashesNotBeforeQuoteAreLiteral", "a\\b\\\\c d\\", {"a\\b\\\\c", "d\\"}},
    {"OneBackslashEscapesQuote", "a\\\"b c", {"a\"b", "c"}},
    {"TwoBackslashesThenQuoteOpensRun", "a\\\\\"b c\"", {"a\\b c"}},
    {"ThreeBackslashesThenQuote", "a\\\\\\\"b", {"a\\\"b"}},
    {"FourBackslashesThenQuote", "\\\\\\\\\"x y\"", {"\\\\x y"}},
    {"EscapedQuoteInsideQuotedRun", "\"a \\\"b\\\" c\"", {"a \"b\" c"}},
    {"TrailingBackslashBeforeClosingQuote", "\"C:\\Program Files\\\\\" x", {"C:\\Program Files\\", "x"}},
    {"WindowsPathsKeepTheirBackslashes", "C:\\dir\\ \\\\server\\share", {"C:\\dir\\", "\\\\server\\share"}},
    {"EightBitBytesPassUnchanged", "\xe4\xf6\xfc \"\xff \x80\"", {"\xe4\xf6\xfc", "\xff \x80"}},
};

// ValuesIn makes one instance per row of kCases, and the lambda turns each row's name into that
// instance's name.
INSTANTIATE_TEST_SUITE_P(Cases, SplitCommandLineTest, testing::ValuesIn(kCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Our own arguments, split into the words the parameter access hands out.
struct WordsCase {
    const char* name;
    std::string arg;
    Args expected;
};

class SplitParamWordsTest : public testing::TestWithParam<WordsCase> {};

// Unlike SplitCommandLine, control characters also separate and a backslash never escapes a quote.
// An empty quoted pair yields no word here, while EmptyQuotedArgument above gives one empty
// argument.
TEST_P(SplitParamWordsTest, SplitsAtBlanksAndControlCharacters) {
    EXPECT_EQ(rtl::SplitParamWords(GetParam().arg), GetParam().expected) << "arg: [" << GetParam().arg << "]";
}

// In EveryByteUpToBlankSeparates, 0x1f, CR and VT split the words while 0x7f, being above the
// blank, stays inside "d\x7fe". The literals are broken after \x1f and \x7f so the hex escape does
// not swallow the following letter.
const WordsCase kWordCases[] = {
    {"Empty", "", {}},
    {"Plain", "-ns", {"-ns"}},
    {"TrailingTab", "-ns\t", {"-ns"}},
    {"TrailingNewline", "-ns\n", {"-ns"}},
    {"LeadingControlCharacter", "\x01-ns", {"-ns"}},
    {"EveryByteUpToBlankSeparates",
     "a\x1f"
     "b\rc\vd\x7f"
     "e",
     {"a", "b", "c",
      "d\x7f"
      "e"}},
    {"BlanksInsideOneArgument", "  x  -ns ", {"x", "-ns"}},
    {"QuotesGroupAndAreDropped", "\"-ns\" \"a\tb c\"", {"-ns", "a\tb c"}},
    {"QuotedRunInsideAWord", "-\"n\"s", {"-ns"}},
    {"UnclosedQuoteRunsToTheEnd", "a \"b c", {"a", "b c"}},
    {"EmptyQuotesAreNoWord", "\"\" -ns \"\"", {"-ns"}},
    {"BackslashesAreOrdinary", "a\\\"b c\"", {"a\\b c"}},
    {"EightBitBytesStay", "\xa0x \xff", {"\xa0x", "\xff"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SplitParamWordsTest, testing::ValuesIn(kWordCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

} // namespace
