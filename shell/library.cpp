// The library's translation unit list grows with its subsystems; the export table decides what a host sees.
namespace vorna {
namespace {
[[maybe_unused]] constexpr int kLibraryRevision = 1;
}
}  // namespace vorna
