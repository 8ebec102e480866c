#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessivo {

// Bounds of a sale archive; the deployment settings sale_archive_max_entries
// and sale_archive_max_bytes replace them.
struct SaleArchiveLimits {
    std::size_t maxEntries = 256;
    std::uint64_t maxTotalBytes = 32ull << 20;
};

struct SaleArchiveResult {
    bool installed = false;
    std::vector<std::string> folders; // top-level entries put in place
    std::vector<std::string> skipped; // entries left out, and why
    std::string error;                // why nothing was installed
};

// Whether an entry name stays inside the folder it is extracted to: relative,
// with "/" between plain parts (no "..", no backslash, no drive letter).
bool IsSafeEntryName(std::string_view name);

// Extracts a zip archive held in memory into assetDir. Every entry is checked
// before anything is written: unsafe names, links and devices are skipped;
// too many entries, too many bytes, a read failure or no file left to put in
// place install nothing. The
// files go to a folder beside assetDir first; there the PNGs directly in each
// top-level folder are byte-reversed (the theme sound is kept as it is), and
// then each top-level folder replaces its namesake in assetDir whole. Nothing
// already in assetDir is touched except what the archive replaces.
SaleArchiveResult InstallSaleArchive(std::string_view bytes, const std::string& assetDir, const SaleArchiveLimits& limits = {});

} // namespace tessivo
