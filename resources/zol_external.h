/* The interface of ZOL's external routines: functions and procedures that a
   user compiles into a shared library and calls from equations.

   Build a library of routines with, for example:
     cc -shared -fPIC -O2 -o MYLIB.so mylib.c -lm

   A library lists its routines through DLFNames (functions), DLPNames
   (procedures whose values travel in node lists) and FDLNames (procedures
   whose values travel in arrays of doubles); each writes a zero-terminated
   list of names separated by "," into a buffer of 5,001 bytes. A library
   named NAME.DLF, NAME.DLP or NAME.FDL holds the one routine NAME instead.
   Routine names are looked up in upper case first, then as the list or the
   file spells them.

   The string s carries the call's string argument in and an error message
   out: for functions and node-list procedures s[0] is the length and
   s[1..255] the characters; for array procedures s is zero-terminated.
   Leaving s as it came reports no error. Mode 1 asks for a calculation;
   mode -1 (status -1 for array procedures) asks for an example call in s.

   A crash inside a routine ends ZOL: nothing catches it. */
#ifndef ZOL_EXTERNAL_H
#define ZOL_EXTERNAL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One value of a node list; next is NULL at the end. */
struct ZolNode {
  long double value;
  struct ZolNode* next;
};

/* The buffer that the name lists fill. */
#define ZOL_NAMES_SIZE 5001
/* The capacity of s for functions and node-list procedures. */
#define ZOL_STRING_CAPACITY 255
/* The least room of each array of an array procedure. */
#define ZOL_MIN_ARRAY 20

typedef long double (*ZolFunction)(unsigned char* s, int32_t capacity, int32_t mode, struct ZolNode* in);
/* out holds one node per output, each -999 on entry. */
typedef void (*ZolNodeProcedure)(unsigned char* s, int32_t capacity, int32_t mode, struct ZolNode* in,
                                 struct ZolNode* out);
/* status is 0 on entry for a calculation; non-zero on return is an error. in
   and out are 0-based here; each output is -999 on entry. */
typedef void (*ZolArrayProcedure)(char* s, int32_t length, int32_t* status, int32_t* nin, double* in,
                                  int32_t* nout, double* out);
typedef void (*ZolNameList)(char* buffer);

#ifdef __cplusplus
}
#endif

#endif
