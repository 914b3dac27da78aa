#pragma once

#include <gsf/gsf-infile.h>
#include <gsf/gsf-input.h>

// libgsf and the GLib it brings (GObject, GIO, libxml2) are loaded on the
// first container read, not at the program's start: most runs never read a
// document's properties. Only the few functions the container code calls.
struct GsfLibrary
{
    void (*init)();
    GsfInput *(*inputStdioNew)(const char *fileName, GError **error);
    GsfInfile *(*infileMsoleNew)(GsfInput *source, GError **error);
    GsfInfile *(*infileZipNew)(GsfInput *source, GError **error);
    int (*infileNumChildren)(GsfInfile *infile);
    const char *(*infileNameByIndex)(GsfInfile *infile, int i);
    GsfInput *(*infileChildByIndex)(GsfInfile *infile, int i);
    GType (*infileGetType)();
    gsf_off_t (*inputSize)(GsfInput *input);
    const guint8 *(*inputRead)(GsfInput *input, size_t numBytes, guint8 *optionalBuffer);
    gpointer (*objectRef)(gpointer object);
    void (*objectUnref)(gpointer object);
    gboolean (*typeCheckInstanceIsA)(GTypeInstance *instance, GType type);
    void (*errorFree)(GError *error);

    // Loaded and initialised once; null when the library cannot be loaded.
    static const GsfLibrary *get();

    bool isInfile(GsfInput *input) const
    {
        return typeCheckInstanceIsA(reinterpret_cast<GTypeInstance *>(input), infileGetType());
    }
};
