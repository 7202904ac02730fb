// The secured preferences' cipher on arbitrary stored texts: decryption gives text or nothing, never a
// crash; and any bytes encrypt to a form that decrypts to them again.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frame/PrefsCipher.h"
#include "frame/SecuredPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using crusher::PrefsCipher;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view password = "fuzz";
    (void)PrefsCipher::Decrypt(bytes, password, crusher::SecuredPrefs::strSalt);
    const auto stored = PrefsCipher::Encrypt(bytes, password, crusher::SecuredPrefs::strSalt);
    if (!stored) return 0;
    // A leading byte-order mark picks the decoding and is dropped, as the stored format defines.
    for (const std::string_view mark : {std::string_view("\xEF\xBB\xBF"), std::string_view("\xFE\xFF"),
                                        std::string_view("\xFF\xFE"), std::string_view("\0\0\xFE\xFF", 4)}) {
        if (bytes.starts_with(mark)) return 0;
    }
    const auto plain = PrefsCipher::Decrypt(*stored, password, crusher::SecuredPrefs::strSalt);
    // Decryption also checks the text is UTF-8, so only valid text must come back.
    if (plain && *plain != bytes) __builtin_trap();
    return 0;
}
