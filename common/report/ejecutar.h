#pragma once
// Starts an outside program and reports on standard output what it started
// and how the program ended.

#include "platform/records/fields.h"

// Starts `programa` (named by its path; "MSGBOX.EXE" when blank) with the
// words of `argumentos` as its arguments (blanks separate, double quotes
// group), never through a shell. With `espera` "S" it waits for the program to
// end; otherwise its code is read at once, and a program still running is
// reported with code 259. Writes
// "Execute the program ...", then "Return code from ... is 'nnnnnnnnn'." or,
// when it cannot start, "Failed in execution ..." and "Return code is
// 'nnnnnnnnn'." with the system's error number.
void EJECUTAR(const teskal::records::Text<256>& programa,
              const teskal::records::Text<256>& argumentos, const teskal::records::Text<1>& espera);
