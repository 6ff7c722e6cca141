// Registration of substance files: ideal gases (.IDG) and real fluids (.MHE)
// that users put in the USERLIB folder or in their own library folder. Each
// file takes the next code of the substance table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The real fluids, above the substances, keep what they read from a fluid
// file by its code; registering a file under a code tells them through this,
// which the frame connects at start-up, so that the file is read afresh.
inline void (*FluidFileRegistered)(int32_t code) = nullptr;

// Registers one substance file. The name is its first line, or the part of
// that line before a "|", whose rest describes the substance. Failures in
// ErrCode: 375 table full, 355 unreadable, 651 a name already registered.
void LoadSubstanceFile(const std::filesystem::path& path);

// Registers, or with CountOnly only counts, the substance files of the
// additional library folder and of USERLIB. Nothing is registered while Ctrl
// is held.
void LoadSubstanceFiles(bool countOnly, int16_t& count);

// The files of Folder whose extension is that of Mask ("*.MHE"), in name
// order, while ErrCode is 0; an error is shown and stays in ErrCode.
void ScanSubstanceFiles(const std::string& mask, const std::filesystem::path& folder, bool countOnly,
                        int16_t& count);

// Sorts Index[Low..High], substance codes, by their upper-case names.
void SortSubstanceIndex(std::vector<int16_t>& index, int16_t low, int16_t high);

// A substance name in the upper case that names are compared in.
std::string UpperSubstanceName(const std::string& name);
