// The diagram sections of a document: the diagram windows' items, hot areas,
// buttons and drawing objects made into the entries the document codec
// writes, and the entries of a decoded file made into a diagram again.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "documents/DocumentImage.h"

struct DiagramContent;

// The picture block, the entries and the objects of Content. The string
// constants block is left to the caller. DocumentName names a child window's
// picture entry.
DiagramCarryRec WriteDiagramSections(const DiagramContent& content, const std::string& documentName);

// What reading a diagram takes from the rest of its document: the lines of
// the string constants, whose numbers the drop-downs of files before 4.815
// name, and the document's folder, where files before 5.5 keep the pictures
// of child windows (none are looked for when it is empty).
struct DiagramSourceRec {
  std::vector<std::string> stringLines;
  std::filesystem::path folder;
};

// Empties Content and rebuilds it from Carry as a file of Header's version
// stored it: items (input fields showing their variables' values), drop-down
// strings, hot areas with their windows' settings, buttons, and every
// background picture as a picture object.
void ReadDiagramSections(const DiagramCarryRec& carry, const DocumentHeaderRec& header, DiagramContent& content,
                         const DiagramSourceRec& source = {});

// The child windows' pictures that the older layout keeps in files of their
// own: the file name that each picture entry gives, and the picture's bytes.
struct PictureFileRec {
  std::string name;
  std::string bytes;
};
std::vector<PictureFileRec> ChildPictureFiles(const DiagramCarryRec& carry);

// Where the picture file Name (as an entry gives it, perhaps with a Windows
// folder) lies in Folder: only the name's last part counts, so that a
// document never reaches a file outside its folder. Empty when Name is no
// file name.
std::filesystem::path PictureFilePath(const std::filesystem::path& folder, const std::string& name);
