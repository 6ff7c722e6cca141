// The diagram sections of a document: the diagram windows' items, hot areas,
// buttons and drawing objects made into the entries the document codec
// writes, and the entries of a decoded file made into a diagram again.
#pragma once

#include <string>

#include "documents/DocumentImage.h"

struct DiagramContent;

// The picture block, the entries and the objects of Content. The string
// constants block is left to the caller. DocumentName names a child window's
// picture entry.
DiagramCarryRec WriteDiagramSections(const DiagramContent& content, const std::string& documentName);

// Empties Content and rebuilds it from Carry as a file of Header's version
// stored it: items (input fields showing their variables' values), drop-down
// strings, hot areas with their windows' settings, buttons, and every
// background picture as a picture object.
void ReadDiagramSections(const DiagramCarryRec& carry, const DocumentHeaderRec& header, DiagramContent& content);
