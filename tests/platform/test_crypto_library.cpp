// The cryptography library is loaded on first use: every function the
// program calls is found in it, and a library that cannot be used is
// reported by name, never called.
#include "online/base/LodgmentPackage.h"
#include "online/base/PackCipher.h"
#include "platform/CryptoLibrary.h"
#include "prefill/base/DESWithMD5Decrypt.h"
#include "store/Cipher.h"
#include "store/CommonUtilsUnit.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <dlfcn.h>

using namespace dulo;

namespace {

// Puts the usual library back whatever the test did.
struct CryptoLibraryTestRestore {
    ~CryptoLibraryTestRestore() { ReloadCryptoLibraryForTesting(nullptr); }
};

}  // namespace

TEST(CryptoLibrary, LoadsAndFindsEveryFunctionInTheLibraryItself)
{
    ASSERT_EQ(CryptoLibraryProblem(), "");
    const TCryptoFunctions &f = CryptoFunctions();
    void *library = ::dlopen(kCryptoLibrarySoname, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
#define DULO_CRYPTO_TEST_FOUND(name)                                                                                   \
    EXPECT_NE(reinterpret_cast<void *>(f.name), nullptr) << #name;                                                     \
    EXPECT_EQ(reinterpret_cast<void *>(f.name), ::dlsym(library, #name)) << #name;
    DULO_CRYPTO_FUNCTIONS(DULO_CRYPTO_TEST_FOUND)
#undef DULO_CRYPTO_TEST_FOUND
    ::dlclose(library);

    // A call goes through to the library.
    unsigned char bytes[8] = {};
    EXPECT_EQ(ossl::RAND_bytes(bytes, sizeof bytes), 1);
    EXPECT_EQ(ossl::CRYPTO_memcmp("abc", "abd", 3) != 0, true);
}

TEST(CryptoLibrary, ALibraryThatCannotBeUsedIsNamedAndNeverCalled)
{
    CryptoLibraryTestRestore restore;
    const struct {
        const char *soname;
        const char *why;
    } cases[] = {
        {"libdulo-no-such-crypto.so.3", "cannot open shared object file"},
        {"libc.so.6", "is not version 3.0 or later"},  // loads, but is no cryptography library
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.soname);
        ReloadCryptoLibraryForTesting(c.soname);
        const std::string problem = CryptoLibraryProblem();
        EXPECT_NE(problem.find(std::string("The cryptography library ") + c.soname), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.why), std::string::npos) << problem;
        unsigned char bytes[8] = {};
        try {
            ossl::RAND_bytes(bytes, sizeof bytes);
            ADD_FAILURE() << "called through a library that cannot be used";
        } catch (const ECryptoLibraryUnavailable &e) {
            EXPECT_EQ(e.what(), problem);
        }
    }
    ReloadCryptoLibraryForTesting(nullptr);
    EXPECT_EQ(CryptoLibraryProblem(), "");
    unsigned char bytes[8] = {};
    EXPECT_EQ(ossl::RAND_bytes(bytes, sizeof bytes), 1);
}

// Each use of the library fails as that use fails on any error of the
// library (an exception or a refusal), never quietly or with a crash.
TEST(CryptoLibrary, EveryUseFailsWithoutTheLibrary)
{
    CryptoLibraryTestRestore restore;
    const QByteArray key("0123456789abcdef");
    // Loaded and used once, so that what is fetched once is already kept.
    TripleDESCBC("warm", key, true);
    BlowfishCbcEncipher(key, "warm");
    const QByteArray sealed = SealFile("salt", QByteArray(16, 'x'), key);
    ReloadCryptoLibraryForTesting("libdulo-no-such-crypto.so.3");
    EXPECT_THROW(TripleDESCBC("plain", key, true), ECryptoLibraryUnavailable);
    EXPECT_THROW(TripleDESCBC(QByteArray(24, 'x'), key, false), ECryptoLibraryUnavailable);
    EXPECT_THROW(GenerateKey(QStringLiteral("a phrase used only here"), 32, "settings"), ECryptoLibraryUnavailable);
    EXPECT_THROW(SealFile("salt", QByteArray(16, 'x'), key), ECryptoLibraryUnavailable);
    EXPECT_THROW(ReadFileFraming(sealed), ECryptoLibraryUnavailable);
    EXPECT_THROW(BlowfishCbcEncipher(key, "package"), ECryptoLibraryUnavailable);
    EXPECT_THROW(LodgmentPackageKey("0123456789ABCDEF0123456789ABCDEF"), ECryptoLibraryUnavailable);
    EXPECT_THROW(MD5HexOf(QCoreApplication::applicationFilePath()), ECryptoLibraryUnavailable);
    TDESDecryption des;
    EXPECT_FALSE(des.DecryptBytes(QByteArray(32, 'x'), "123456782vunk3718"));
    EXPECT_TRUE(des.Plain().isEmpty());
}
