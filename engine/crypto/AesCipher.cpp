/*
 * Runs AES-256 in one call through OpenSSL. Encrypt and Decrypt both go through Run, which checks
 * lengths, sets up a fresh context and feeds the input through update and final. Bad arguments and
 * OpenSSL trouble throw, while cipher text that fails to decrypt comes back as a failed Result.
 */
#include "engine/crypto/AesCipher.h"

#include "engine/crypto/OpenSslHandles.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>

namespace rf {

namespace {

constexpr const char* kDoesNotDecrypt = "AES: the cipher text does not decrypt under this key";

Result<Bytes> Run(AesMode mode, ByteView key, ByteView iv, ByteView input, bool encrypt) {
    if (key.size() != AesCipher::kKeySize) throw std::invalid_argument("AES: key must be 32 bytes");
    if (mode == AesMode::Cbc && iv.size() != AesCipher::kBlockSize)
        throw std::invalid_argument("AES: vector must be 16 bytes");
    // OpenSSL takes and returns int lengths, so the input plus one block of padding must still fit
    // in an int.
    if (input.size() > INT_MAX - AesCipher::kBlockSize)
        throw std::invalid_argument("AES: input too long");
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) throw CryptoError("AES: out of memory");
    const EVP_CIPHER* cipher = mode == AesMode::Ecb ? EVP_aes_256_ecb() : EVP_aes_256_cbc();
    // Padding is PKCS #7, OpenSSL's default.
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(),
                          mode == AesMode::Cbc ? iv.data() : nullptr, encrypt ? 1 : 0) != 1) {
        throw CryptoError("AES: set-up failed");
    }
    // Padding adds 1 to 16 bytes, so 5 bytes become 16 and 16 become 32; one spare block covers
    // the worst case.
    Bytes out(input.size() + AesCipher::kBlockSize);
    int written = 0;
    int tail = 0;
    const bool ok = EVP_CipherUpdate(context.get(), out.data(), &written, input.data(),
                                     static_cast<int>(input.size())) == 1 &&
                    EVP_CipherFinal_ex(context.get(), out.data() + written, &tail) == 1;
    if (!ok) {
        // A failed decryption may already have written plain bytes here, so they are wiped before
        // the buffer is freed.
        OPENSSL_cleanse(out.data(), out.size());
        if (encrypt) throw CryptoError("AES: encryption failed");
        return Fail(kDoesNotDecrypt);
    }
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

}  // namespace

Bytes AesCipher::Encrypt(AesMode mode, ByteView key, ByteView iv, ByteView plain) {
    // When encrypting, Run either throws or returns bytes, so the Result always holds a value to
    // dereference.
    return *Run(mode, key, iv, plain, true);
}

Result<Bytes> AesCipher::Decrypt(AesMode mode, ByteView key, ByteView iv, ByteView cipher) {
    return Run(mode, key, iv, cipher, false);
}

}  // namespace rf
