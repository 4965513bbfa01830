// Internal to the report layer: what its two PDF writers (the pictures of the sheets and the banded report) share.
#pragma once

#include <cairo.h>

namespace vorna::report_detail {

// Ends a PDF drawn on `surface` through `cr`: lets go of the context, writes out what the surface still holds and
// lets go of the surface too. Gives the surface's status after the writing (CAIRO_STATUS_SUCCESS when the whole
// file was written); neither pointer may be used after.
cairo_status_t finishPdf(cairo_t* cr, cairo_surface_t* surface);

}  // namespace vorna::report_detail
