/*
 * Visits each loaded module and reopens those with an absolute path.
 */
#include "platform/LoadedLibraries.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace platform {

#if defined(__SANITIZE_ADDRESS__)
void pinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] == '/') {
                // RTLD_NOLOAD only finds what is already mapped; RTLD_NODELETE then keeps it
                // mapped through later dlclose calls, so the handle can be dropped.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}
#else
void pinLoadedLibraries() {}
#endif

}  // namespace platform
