/*
 * Enciphers text with AES-256 in ECB mode and carries it as Base64, and reads it back. Encrypt
 * runs the cipher and then the encoding; Decrypt checks the Base64 form, decodes and then
 * deciphers. Both use the key KeyText returns, so a text reads back only under the key it was
 * written with. EncryptBase64 and DecryptBase64 use the encoding alone, without a key.
 */
#include "profile/DataEncryptor.h"

#include "core/Config.h"
#include "core/Locator.h"
#include "core/Log.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace tessivo {

namespace {

// AES-256 reads exactly 32 bytes through the key pointer and is given no length, so a shorter key
// would be read past its end.
bool IsValidKey(std::string_view key)
{
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ToBase64(const unsigned char* bytes, std::size_t size)
{
    // Four characters for each three bytes begun: 16 bytes give 24 characters. EVP_EncodeBlock
    // also writes a closing zero, which lands on the string's own terminator.
    std::string out(4 * ((size + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes, static_cast<int>(size));
    out.resize(static_cast<std::size_t>(std::max(written, 0)));
    return out;
}

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string WithoutWhiteSpace(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!IsWhiteSpace(c))
            out += c;
    return out;
}

// Only called on text that passed IsBase64 and lost its white space.
std::vector<unsigned char> FromBase64(std::string_view text)
{
    std::vector<unsigned char> out(3 * (text.size() / 4));
    if (text.empty())
        return out;
    const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0)
        return {};
    // EVP_DecodeBlock counts the padding as zero bytes.
    std::size_t padding = 0;
    // 16 bytes arrive as 24 characters ending in "=="; 18 bytes are counted, and taking off 2
    // leaves the 16.
    if (text.back() == '=')
        ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=')
        ++padding;
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::vector<unsigned char>> RunCipher(bool encrypt, const unsigned char* input, std::size_t size)
{
    const std::string key = DataEncryptor::KeyText();
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        return std::nullopt;
    // Padding adds 1 to 16 bytes: 5 bytes become 16, and 16 become 32.
    std::vector<unsigned char> out(size + 16);
    // EVP_CipherFinal_ex writes on where the update stopped, hence the offset by length. When
    // deciphering it checks the padding, so a wrong key or cut-off data usually ends there, in
    // nullopt.
    int length = 0, tail = 0;
    // PKCS7 padding is EVP's default.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                          encrypt ? 1 : 0) != 1
        || EVP_CipherUpdate(ctx.get(), out.data(), &length, input, static_cast<int>(size)) != 1
        || EVP_CipherFinal_ex(ctx.get(), out.data() + length, &tail) != 1)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(length + tail));
    return out;
}

} // namespace

std::string DataEncryptor::KeyText()
{
    std::string key = Locator::Get<Config>().Get(ConfigKey, DevelopmentKey);
    if (!IsValidKey(key)) {
        // Said once per bad value, not on every save.
        static std::string reported;
        if (reported != key) {
            reported = key;
            Log::Error("the data key (", Config::EnvironmentName(ConfigKey), " or \"", ConfigKey,
                       "\") must be 32 decimal digits; using the development key");
        }
        key = DevelopmentKey;
    }
    return key;
}

// Judges the form alone: white space is skipped, the length must be a multiple of four, and = may
// stand just at the end, at most twice. An empty text passes, and so does a plain word like
// "text".
bool DataEncryptor::IsBase64(std::string_view spaced)
{
    const std::string text = WithoutWhiteSpace(spaced);
    if (text.size() % 4 != 0)
        return false;
    std::size_t end = text.size();
    if (end > 0 && text[end - 1] == '=') {
        --end;
        if (end > 0 && text[end - 1] == '=')
            --end;
    }
    for (std::size_t i = 0; i < end; ++i) {
        const char c = text[i];
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (!ok)
            return false;
    }
    return true;
}

std::optional<std::string> DataEncryptor::Encrypt(std::string_view toEncrypt)
{
    auto bytes = RunCipher(true, reinterpret_cast<const unsigned char*>(toEncrypt.data()), toEncrypt.size());
    if (!bytes) {
        Log::Error("cannot encipher a text of ", toEncrypt.size(), " bytes");
        return std::nullopt;
    }
    return ToBase64(bytes->data(), bytes->size());
}

// Text that is not Base64 comes back unchanged, so a plain file still reads; Base64 that does not
// decipher gives nullopt.
std::optional<std::string> DataEncryptor::Decrypt(std::string_view toDecrypt)
{
    if (!IsBase64(toDecrypt)) {
        Log::Error("text of ", toDecrypt.size(), " bytes is not Base64; read as plain text");
        return std::string(toDecrypt);
    }
    const auto cipher = FromBase64(WithoutWhiteSpace(toDecrypt));
    auto bytes = RunCipher(false, cipher.data(), cipher.size());
    if (!bytes) {
        Log::Error("text of ", toDecrypt.size(), " bytes does not decipher under the data key");
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

// A failure gives an empty string. Decrypt does not take # for /, so a caller has to turn it back
// first; otherwise IsBase64 refuses the text and it comes back still enciphered.
std::string DataEncryptor::GetEncryptedString(std::string_view toEncrypt)
{
    std::string text = Encrypt(toEncrypt).value_or(std::string());
    std::replace(text.begin(), text.end(), '/', '#');
    return text;
}

std::string DataEncryptor::EncryptBase64(std::string_view toEncrypt)
{
    return ToBase64(reinterpret_cast<const unsigned char*>(toEncrypt.data()), toEncrypt.size());
}

std::string DataEncryptor::DecryptBase64(std::string_view toDecrypt)
{
    if (!IsBase64(toDecrypt)) {
        Log::Error("text of ", toDecrypt.size(), " bytes is not Base64; kept as it is");
        return std::string(toDecrypt);
    }
    const auto bytes = FromBase64(WithoutWhiteSpace(toDecrypt));
    return std::string(bytes.begin(), bytes.end());
}

} // namespace tessivo
