#pragma once
// The cryptography library (libcrypto of OpenSSL 3), loaded on first use.
//
// Nothing the program does until it shows its first page needs the library,
// yet linking it made every start load and relocate it (about 1.4 MB of
// peak memory and a few milliseconds). So the program does not link it: the first call through
// dulo::ossl loads it by its soname with the system's usual search, checks
// that it is version 3.0 or later and looks up every function below, once
// for the whole process. Types and constants still come from the library's
// headers; each function's pointer type is taken from its declaration there,
// so a call with a wrong signature does not compile.
//
// Call sites write `ossl::EVP_CIPHER_fetch(...)`, never the bare name: the
// bare name is the library's own symbol, which the program must not link
// (the program's link fails on one). When the library cannot be loaded, is
// older than 3.0 or lacks one of the functions, every call raises
// ECryptoLibraryUnavailable, whose text names the library and why; the
// operation then fails as it fails on any other error of the library.
//
// A function the program starts to use is added to DULO_CRYPTO_FUNCTIONS.
// A macro of the headers that expands to a call of the library (e.g.
// OPENSSL_free) is written as the call it expands to, through ossl.
#include <openssl/crypto.h>
#include <openssl/decoder.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/provider.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <stdexcept>
#include <string>

namespace dulo {

// The cryptography library could not be used; what() says why, naming it.
class ECryptoLibraryUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The soname the library is loaded by.
constexpr char kCryptoLibrarySoname[] = "libcrypto.so.3";

// Every function of the library the program calls.
#define DULO_CRYPTO_FUNCTIONS(X)                                                                                       \
    X(CRYPTO_memcmp)                                                                                                   \
    X(ERR_clear_error)                                                                                                 \
    X(ERR_error_string_n)                                                                                              \
    X(ERR_get_error)                                                                                                   \
    X(EVP_CIPHER_CTX_free)                                                                                             \
    X(EVP_CIPHER_CTX_new)                                                                                              \
    X(EVP_CIPHER_CTX_set_padding)                                                                                      \
    X(EVP_CIPHER_fetch)                                                                                                \
    X(EVP_CIPHER_free)                                                                                                 \
    X(EVP_CipherInit_ex2)                                                                                              \
    X(EVP_CipherUpdate)                                                                                                \
    X(EVP_DecryptFinal_ex)                                                                                             \
    X(EVP_DecryptInit_ex2)                                                                                             \
    X(EVP_DecryptUpdate)                                                                                               \
    X(EVP_Digest)                                                                                                      \
    X(EVP_DigestFinal_ex)                                                                                              \
    X(EVP_DigestInit_ex2)                                                                                              \
    X(EVP_DigestUpdate)                                                                                                \
    X(EVP_MAC_CTX_dup)                                                                                                 \
    X(EVP_MAC_CTX_free)                                                                                                \
    X(EVP_MAC_CTX_new)                                                                                                 \
    X(EVP_MAC_CTX_set_params)                                                                                          \
    X(EVP_MAC_fetch)                                                                                                   \
    X(EVP_MAC_final)                                                                                                   \
    X(EVP_MAC_free)                                                                                                    \
    X(EVP_MAC_init)                                                                                                    \
    X(EVP_MAC_update)                                                                                                  \
    X(EVP_MD_CTX_free)                                                                                                 \
    X(EVP_MD_CTX_new)                                                                                                  \
    X(EVP_MD_fetch)                                                                                                    \
    X(EVP_MD_free)                                                                                                     \
    X(EVP_PKEY_CTX_free)                                                                                               \
    X(EVP_PKEY_CTX_new_from_pkey)                                                                                      \
    X(EVP_PKEY_CTX_set_rsa_padding)                                                                                    \
    X(EVP_PKEY_encrypt)                                                                                                \
    X(EVP_PKEY_encrypt_init)                                                                                           \
    X(EVP_PKEY_free)                                                                                                   \
    X(EVP_sha256)                                                                                                      \
    X(OSSL_DECODER_CTX_free)                                                                                           \
    X(OSSL_DECODER_CTX_new_for_pkey)                                                                                   \
    X(OSSL_DECODER_from_data)                                                                                          \
    X(OSSL_PARAM_construct_end)                                                                                        \
    X(OSSL_PARAM_construct_uint)                                                                                       \
    X(OSSL_PARAM_construct_utf8_string)                                                                                \
    X(OSSL_PROVIDER_load)                                                                                              \
    X(PKCS5_PBKDF2_HMAC)                                                                                               \
    X(RAND_bytes)

// The looked-up functions, typed as the headers declare them.
struct TCryptoFunctions {
#define DULO_CRYPTO_POINTER(name) decltype(&::name) name = nullptr;
    DULO_CRYPTO_FUNCTIONS(DULO_CRYPTO_POINTER)
#undef DULO_CRYPTO_POINTER
};

// The library's functions; the first call loads it (thread-safe, once).
// Raises ECryptoLibraryUnavailable when it cannot be used.
const TCryptoFunctions &CryptoFunctions();

// Loads the library if that has not been tried yet; empty when it can be
// used, else why not (the text ECryptoLibraryUnavailable carries).
std::string CryptoLibraryProblem();

// Tests only: the next use loads the library again, by `soname` (nullptr:
// the usual one). Not for use while another thread calls the library.
void ReloadCryptoLibraryForTesting(const char *soname);

namespace ossl {

template <auto Member, class Function> struct TCryptoCall;

template <auto Member, class R, class... Args> struct TCryptoCall<Member, R (*)(Args...)> {
    static R Call(Args... args) { return (CryptoFunctions().*Member)(args...); }
};

// ossl::NAME: a function with the signature of the library's NAME.
#define DULO_CRYPTO_CALL(name)                                                                                         \
    inline constexpr auto name = &TCryptoCall<&TCryptoFunctions::name, decltype(&::name)>::Call;
DULO_CRYPTO_FUNCTIONS(DULO_CRYPTO_CALL)
#undef DULO_CRYPTO_CALL

}  // namespace ossl

}  // namespace dulo
