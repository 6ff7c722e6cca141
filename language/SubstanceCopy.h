// The substance objects of an equation copied into another equation (a module's
// equation copied into its caller): each copy is an object of its own.
#pragma once

#include "substances/SubstanceObj.h"

// Makes Copy a new list with one object per object of Source, in the same
// order: each of the same substance, with the call's fields (Token to Next)
// of its original and its own links. Copy must be empty. On failure ErrCode
// is set and Copy holds the objects made so far.
void CopySubstanceList(const TSubstanceObj* source, TSubstanceObj*& copy);
