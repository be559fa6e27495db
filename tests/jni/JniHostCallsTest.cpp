/*
 * Exercises JniHost on a real virtual machine and compares what it did with what the Java doubles
 * recorded. One parameterised test sends each call in the table to its default class. The others
 * look closer at the text openURL hands over, the interstitial answer, the class names given to
 * the constructor and a thread without a JNI environment.
 */
#include "HostCalls.h"
#include "JniHost.h"
#include "JniHostTest.h"

#include <optional>
#include <string>
#include <thread>

namespace {

using JniHostCallTest = JniHostParameterTest<HostCall>;

TEST_P(JniHostCallTest, ArrivesAtItsClassUnderItsSignature)
{
    const HostCall& call = GetParam();
    JniHost host(testVm());

    call.invoke(host);

    EXPECT_EQ(calls.takeCalls(), recordedByDefaultDoubles(call));
    EXPECT_FALSE(exceptionLeftPending());
}

INSTANTIATE_TEST_SUITE_P(EveryCall, JniHostCallTest, testing::ValuesIn(everyHostCall()), methodName);

struct AddressCase {
    std::string name;
    std::string utf8;
    std::u16string expected;
};

TEST_F(JniHostTest, OpenUrlHandsOverTheTextAsJavaHoldsIt)
{
    using namespace std::string_literals;
    // Malformed UTF-8 is expected to arrive as U+FFFD. In \xED\xA0\x80 the second byte may not
    // follow \xED, so each of the three bytes is replaced on its own, while caf\xC3 ends after a
    // valid lead byte and gets one. The s suffix keeps the text after the embedded NUL, where a
    // plain literal would be cut.
    const AddressCase cases[] = {
        {"plain", "https://example.org/tumbledale?level=3", u"https://example.org/tumbledale?level=3"},
        {"empty", "", u""},
        {"two-byte letter", "https://example.org/caf\u00e9", u"https://example.org/caf\u00e9"},
        {"three-byte letters", "https://example.org/\u904a\u3073", u"https://example.org/\u904a\u3073"},
        {"beyond the basic plane", "https://example.org/\U0001F68C", u"https://example.org/\U0001F68C"},
        {"embedded NUL", "a\0b"s, u"a\0b"s},
        {"cut short", "caf\xC3", u"caf\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80!", u"\uFFFD\uFFFD\uFFFD\uFFFD!"},
    };
    JniHost host(testVm());
    for (const AddressCase& address : cases) {
        SCOPED_TRACE(address.name);
        host.openURL(address.utf8);
        EXPECT_EQ(calls.lastAddress(), address.expected);
    }
}

TEST_F(JniHostTest, InterstitialAnswerIsTheHostsOwn)
{
    JniHost host(testVm());
    // Going back to false shows that the answer is asked for each time and not remembered.
    for (const bool closed : {false, true, false}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        calls.answerInterstitialClosed(closed);
        // An empty optional equals neither true nor false, so this also requires that an answer
        // came.
        EXPECT_EQ(host.isInterstialClosed(), closed);
    }
}

// The host class named is used, and the engine class named replaces the
// default one: openURL finds no such method there and reaches nothing.
TEST_F(JniHostTest, ClassNamesAreSettings)
{
    JniHost host(testVm(), "org/tumbledale/jnitest/PartialHostActivity", "org/tumbledale/game/AppActivity");

    host.requestNewInterstitial();
    host.openURL("https://example.org/tumbledale");

    EXPECT_EQ(calls.takeCalls(), "org.tumbledale.jnitest.PartialHostActivity.requestNewInterstitial\n");
}

TEST_F(JniHostTest, ThreadUnknownToTheVirtualMachineReachesNothing)
{
    JniHost host(testVm());
    calls.answerInterstitialClosed(true);
    // Both this and the double's answer are true, so nullopt can only come from the call on the
    // thread.
    std::optional<bool> answer = true;

    std::thread([&] {
        for (const HostCall& call : everyHostCall())
            call.invoke(host);
        answer = host.isInterstialClosed();
    }).join();

    EXPECT_EQ(calls.takeCalls(), "");
    EXPECT_EQ(answer, std::nullopt);
}

} // namespace
