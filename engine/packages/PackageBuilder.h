#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/packages/ContentPackage.h"

namespace engine {

// Builds a package from a source folder (manifest.json, sprites.json, PNG images, sub-folders allowed;
// names starting with "." are left out). The archive is the same byte for byte for the same files:
// entries sorted, times, owners and modes fixed, gzip without a time stamp. The source is checked the
// way the loader checks a package, so what builds also opens. Nothing (with a reason) on any problem.
std::optional<std::string> BuildPackage(const std::filesystem::path& sourceDir, std::string* error = nullptr,
                                        const PackageLimits& limits = {});

// Builds the package into outDir/<name> and records its size and SHA-256 in outDir/index.json (kept
// entries of other packages; an index that does not read is an error, not overwritten).
bool WritePackage(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir,
                  const std::string& name, std::string* error = nullptr);

}  // namespace engine
