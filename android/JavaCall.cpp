#include "JavaCall.h"

#include <cstddef>

JNIEnv* threadEnvironment(JavaVM* vm)
{
    void* environment = nullptr;
    if (vm->GetEnv(&environment, JNI_VERSION_1_6) != JNI_OK)
        return nullptr;
    return static_cast<JNIEnv*>(environment);
}

bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

namespace {

constexpr char16_t replacementCharacter = u'\uFFFD';

// Length of the UTF-8 sequence that this byte starts, 0 for a byte that
// starts none.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The code point of one whole sequence, or nothing for an ill-formed one:
// a broken continuation, an overlong form, a surrogate or a value past U+10FFFF.
std::optional<char32_t> decodeSequence(std::string_view sequence)
{
    static constexpr unsigned char leadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr char32_t smallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t code = static_cast<unsigned char>(sequence[0]) & leadBits[sequence.size()];
    for (const char byte : sequence.substr(1)) {
        const auto continuation = static_cast<unsigned char>(byte);
        if ((continuation & 0xC0) != 0x80)
            return std::nullopt;
        code = code << 6 | (continuation & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < smallestOfLength[sequence.size()] || code > 0x10FFFF || surrogate)
        return std::nullopt;
    return code;
}

void appendUtf16(std::u16string& text, char32_t code)
{
    if (code < 0x10000) {
        text.push_back(static_cast<char16_t>(code));
        return;
    }
    const char32_t offset = code - 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
}

// Java strings are UTF-16. NewStringUTF would want modified UTF-8, which
// differs from UTF-8 for NUL and for characters beyond the Basic Multilingual
// Plane, and virtual machines disagree on what they make of those; so the
// text is converted here, each byte that starts no well-formed sequence
// becoming U+FFFD.
std::u16string utf16From(std::string_view utf8)
{
    std::u16string text;
    text.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(utf8[at]));
        const bool whole = length != 0 && at + length <= utf8.size();
        const std::optional<char32_t> code = whole ? decodeSequence(utf8.substr(at, length)) : std::nullopt;
        if (!code) {
            text.push_back(replacementCharacter);
            ++at;
            continue;
        }
        appendUtf16(text, *code);
        at += length;
    }
    return text;
}

} // namespace

jstring javaString(JNIEnv* env, std::string_view utf8)
{
    const std::u16string text = utf16From(utf8);
    jstring string = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (string == nullptr)
        clearException(env);
    return string;
}
