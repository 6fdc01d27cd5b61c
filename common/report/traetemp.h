#pragma once
// Names of temporary files (report data files above all), numbered from one
// counter per machine user, so successive reports of any program or session
// never overwrite each other.

#include "platform/records/fields.h"

// The full path of a new file in the shared "teskalkwx" folder, left-aligned
// in `nombre`: "$" and the 7-digit counter with ".KWD" for kind "R", ".KWE"
// for "D" and ".TMP" for any other kind; "TEMPRDC.TMP" for kind "C". Every
// call moves the counter on, kind "C" included. The counter file
// "CTRLTEMP.TMP" is held exclusively from read to rewrite, across processes.
// When the counter cannot be used, or the path does not fit in the field,
// `nombre` comes back blank rather than naming a file another caller may get.
// A shared folder deep enough that the path passes 72 characters leaves the
// 72-character field blank: callers that keep the path as text pass the
// 256-character field.
void TRAETEMP(const teskal::records::Text<1>& tipo, teskal::records::Text<72>& nombre);
void TRAETEMP(const teskal::records::Text<1>& tipo, teskal::records::Text<256>& nombre);
