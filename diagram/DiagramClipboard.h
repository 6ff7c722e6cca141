// The selection of a diagram window on the clipboard as the two private
// blocks (drawing objects, text items), and the cut and paste of them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/DiagramContent.h"

inline constexpr const char* kDiagramObjectsMime = "application/x-zol-diagram-objects";
inline constexpr const char* kDiagramTextsMime = "application/x-zol-diagram-texts";

// Objects block: int32 count, then each 115-byte image followed, when its
// picture reference is set, by the picture: a 4-byte format tag and an
// int32 byte count before the bytes.
std::string EncodeObjectsBlock(const std::vector<const DrawObject*>& objects);
// False (with what was read kept) when the block ends early or lies.
bool DecodeObjectsBlock(std::string_view block, std::vector<DrawObject>& objects);

// Texts block: int32 count, then each 382-byte image; a drop-down item is
// followed by its int32 width and its strings, each ending in CR LF, and an
// empty line, so that the entries after it are found again.
std::string EncodeTextsBlock(const std::vector<DiagramText>& texts);
bool DecodeTextsBlock(std::string_view block, std::vector<DiagramText>& texts);

struct DiagramClipBlocksRec {
  std::string Objects;  // empty when no object is selected
  std::string Texts;    // empty when no text is selected
};

// The blocks of the selected items of Window; fields carry the upper-case
// name VariableName gives for their variable.
DiagramClipBlocksRec CopySelectionBlocks(const DiagramContent& content, int32_t window,
                                         const std::function<std::string(int32_t)>& variableName);
// Removes the selected items of Window. True when anything went.
bool CutSelection(DiagramContent& content, int32_t window);

// Pastes the blocks on Window 10 px right and down of where they were
// copied, selected; the earlier selection is cleared. A field is bound to
// the variable BindName gives for the name it carries (0 keeps none).
// Returns the number of items pasted.
int32_t PasteBlocks(DiagramContent& content, int32_t window, std::string_view objects, std::string_view texts,
                    const std::function<int32_t(const std::string&)>& bindName);
// A picture object of Format (Width x Height) at (20, 20), selected.
DrawObject& PastePicture(DiagramContent& content, int32_t window, const std::string& format, std::string bytes,
                         int32_t width, int32_t height);
