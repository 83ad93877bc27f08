#include "AppIcon.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

#ifndef __WXMSW__
#include "tessarin_icons.h"
#endif

namespace tessarin {

wxIconBundle appIconBundle()
{
#ifdef __WXMSW__
    return wxIconBundle(wxIcon("appicon", wxBITMAP_TYPE_ICO_RESOURCE, -1, -1));
#else
    struct Image {
        const unsigned char* data;
        std::size_t size;
    };
    const Image images[] = {
        {tessarin_16_png, tessarin_16_png_len},
        {tessarin_32_png, tessarin_32_png_len},
        {tessarin_48_png, tessarin_48_png_len},
    };
    // The PNG decoder is the only image handler the program needs, so it
    // is added here rather than all of them at start-up.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxIconBundle bundle;
    for (const Image& image : images) {
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap::NewFromPNGData(image.data, image.size));
        bundle.AddIcon(icon);
    }
    return bundle;
#endif
}

} // namespace tessarin
