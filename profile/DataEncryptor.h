#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessivo {

// AES-256 (ECB, PKCS7) over UTF-8 text, written as standard Base64. The same
// text always gives the same cipher text, which is what lets enciphered folder
// names be found again. The key is a deployment setting, never changed between
// versions that share saves. Reading ignores white space in the Base64 text (a
// trailing newline, wrapped lines), as the standard decoders do.
class DataEncryptor {
public:
    static constexpr const char* ConfigKey = "data_key"; // env TESSIVO_DATA_KEY
    static constexpr const char* DevelopmentKey = "73915046285017364928103756481920";

    // None, with a log line, when the cipher fails: the plain text is never handed out in its place.
    static std::optional<std::string> Encrypt(std::string_view toEncrypt);
    // Text that is not Base64 (an old plain file) comes back unchanged, with a log
    // line; Base64 that does not decipher under the key gives none.
    static std::optional<std::string> Decrypt(std::string_view toDecrypt);

    // Encrypt with "/" turned into "#", for folder names; never deciphered. Empty when the cipher fails.
    static std::string GetEncryptedString(std::string_view toEncrypt);

    static std::string EncryptBase64(std::string_view toEncrypt);
    static std::string DecryptBase64(std::string_view toDecrypt);

    // Standard Base64 once white space (space, tab, CR, LF) is left out: the
    // alphabet, length a multiple of 4, at most two "=" and only at the end.
    // The empty text counts as Base64.
    static bool IsBase64(std::string_view text);

    // The 32-digit key text in force.
    static std::string KeyText();
};

} // namespace tessivo
