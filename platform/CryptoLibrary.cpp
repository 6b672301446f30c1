#include "platform/CryptoLibrary.h"

#include <atomic>
#include <mutex>

#include <dlfcn.h>

namespace dulo {

namespace {

// One attempt at loading: the functions, or why they cannot be used. Kept
// for the life of the process (never unloaded: fetched ciphers and loaded
// providers live in the library until the process ends).
struct TCryptoLoad {
    TCryptoFunctions functions;
    std::string problem;
    const TCryptoLoad *earlier = nullptr;  // the attempt before a test's reload
};

std::atomic<const TCryptoLoad *> currentLoad{nullptr};
const TCryptoLoad *droppedLoad = nullptr;  // what a test's reload set aside
std::mutex loadMutex;
std::string loadSoname = kCryptoLibrarySoname;

std::string Unavailable(const char *soname, const std::string &why)
{
    return std::string("The cryptography library ") + soname + " (OpenSSL 3.0 or later) cannot be used: " + why +
        ". Saving and opening a return, importing pre-fill data and lodging need it.";
}

TCryptoLoad *Load(const char *soname)
{
    auto *load = new TCryptoLoad;
    // As the loader would find it for a linked program; its symbols stay
    // out of the global scope.
    void *handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *error = ::dlerror();
        load->problem = Unavailable(soname, error ? error : "it was not found");
        return load;
    }
    const auto version = reinterpret_cast<decltype(&::OpenSSL_version_num)>(::dlsym(handle, "OpenSSL_version_num"));
    if (!version || version() < 0x30000000UL) {
        load->problem = Unavailable(soname, "it is not version 3.0 or later");
        ::dlclose(handle);
        return load;
    }
    std::string missing;
    TCryptoFunctions &f = load->functions;
#define DULO_CRYPTO_RESOLVE(name)                                                                                      \
    f.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name));                                              \
    if (!f.name)                                                                                                       \
        missing += std::string(missing.empty() ? "" : ", ") + #name;
    DULO_CRYPTO_FUNCTIONS(DULO_CRYPTO_RESOLVE)
#undef DULO_CRYPTO_RESOLVE
    if (!missing.empty()) {
        load->functions = TCryptoFunctions();
        load->problem = Unavailable(soname, "it lacks " + missing);
        ::dlclose(handle);
    }
    return load;
}

const TCryptoLoad &CurrentLoad()
{
    if (const TCryptoLoad *load = currentLoad.load(std::memory_order_acquire))
        return *load;
    std::lock_guard<std::mutex> lock(loadMutex);
    const TCryptoLoad *load = currentLoad.load(std::memory_order_relaxed);
    if (!load) {
        auto *fresh = Load(loadSoname.c_str());
        fresh->earlier = droppedLoad;
        droppedLoad = nullptr;
        load = fresh;
        currentLoad.store(load, std::memory_order_release);
    }
    return *load;
}

}  // namespace

const TCryptoFunctions &CryptoFunctions()
{
    const TCryptoLoad &load = CurrentLoad();
    if (!load.problem.empty())
        throw ECryptoLibraryUnavailable(load.problem);
    return load.functions;
}

std::string CryptoLibraryProblem() { return CurrentLoad().problem; }

void ReloadCryptoLibraryForTesting(const char *soname)
{
    std::lock_guard<std::mutex> lock(loadMutex);
    // The earlier attempt stays allocated (a caller may still hold its
    // table), linked from the next one.
    loadSoname = soname ? soname : kCryptoLibrarySoname;
    if (const TCryptoLoad *load = currentLoad.exchange(nullptr, std::memory_order_acq_rel))
        droppedLoad = load;
}

}  // namespace dulo
