#include "properties/core/GsfLibrary.h"

#include <QtGlobal>

#include <dlfcn.h>

namespace {

template<typename Function> bool resolve(void *handle, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

// Null when the library or one of its functions is missing.
const GsfLibrary *load()
{
    // GObject's functions come with libgsf's own dependencies: looked up
    // through its handle.
    void *handle = dlopen(GSF_LIBRARY_NAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qWarning("Cannot load %s: %s", GSF_LIBRARY_NAME, dlerror());
        return nullptr;
    }
    static GsfLibrary library;
    const bool complete = resolve(handle, "gsf_init", library.init)
        && resolve(handle, "gsf_input_stdio_new", library.inputStdioNew)
        && resolve(handle, "gsf_infile_msole_new", library.infileMsoleNew)
        && resolve(handle, "gsf_infile_zip_new", library.infileZipNew)
        && resolve(handle, "gsf_infile_num_children", library.infileNumChildren)
        && resolve(handle, "gsf_infile_name_by_index", library.infileNameByIndex)
        && resolve(handle, "gsf_infile_child_by_index", library.infileChildByIndex)
        && resolve(handle, "gsf_infile_get_type", library.infileGetType)
        && resolve(handle, "gsf_input_size", library.inputSize)
        && resolve(handle, "gsf_input_read", library.inputRead)
        && resolve(handle, "g_object_ref", library.objectRef)
        && resolve(handle, "g_object_unref", library.objectUnref)
        && resolve(handle, "g_type_check_instance_is_a", library.typeCheckInstanceIsA)
        && resolve(handle, "g_error_free", library.errorFree);
    if (!complete) {
        qWarning("%s lacks a function: %s", GSF_LIBRARY_NAME, dlerror());
        dlclose(handle);
        return nullptr;
    }
    library.init();
    return &library;
}

} // namespace

const GsfLibrary *GsfLibrary::get()
{
    static const GsfLibrary *const library = load();
    return library;
}
