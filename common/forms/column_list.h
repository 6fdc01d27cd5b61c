#pragma once
// The columns of a table that a form shows and saves, written once: the
// column's name, the characters it keeps and the control that shows it. The
// one list gives the select list, the statements' column lists, the boxes'
// maximum lengths, the display of a row and the bound values of the save, so
// a column added to it is shown, limited and saved alike.
//
//   constexpr common::Column kColumnas[] = {
//       {"nombre", 60, "TXT-NOMBRE"}, {"tipo", 20, "CBO-TIPO"},
//       {"valor", 0, "TXT-VALOR"},    {"activo", 0, "CHK-ACTIVO"}};
//   common::limitLengths(*this, kColumnas);  // in the constructor, after the controls
//   Recordset rs(conn, "SELECT " + common::columnNames(kColumnas) +
//                          " FROM mae_muestras WHERE empresa = ? AND cod = ?", {empresa, cod});
//   common::showColumns(*this, rs, kColumnas);
//   std::vector<data::Value> v{empresa, cod};
//   for (auto& x : common::columnValues(*this, kColumnas)) v.push_back(std::move(x));
//   conn.execute("INSERT INTO mae_muestras (empresa, cod, " + common::columnNames(kColumnas) +
//                ") VALUES (?, ?, " + common::columnMarks(kColumnas) + ")", v);
//
// Controls: a text box (a numeric one holds a number), a check box (0 or 1),
// a combo box (the item's text). A column whose control shows something else
// than the stored value (a code picked from "code - name" items) is the
// form's own, outside the list. The names are the program's constants, never
// outside input.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/recordset.h"
#include "platform/data/value.h"
#include "platform/forms/form.h"

namespace teskal::common {

struct Column {
  std::string_view name;     // the table's column, a plain name
  int width;                 // characters a text keeps; 0 for a number or a check
  std::string_view control;  // the form's control showing it
};
using Columns = std::span<const Column>;

// "nombre, tipo, valor"; "?, ?, ?"; "nombre = ?, tipo = ?, valor = ?". Throw
// std::logic_error on a name that is not plain (letters, digits, "_").
std::string columnNames(Columns columns);
std::string columnMarks(Columns columns);
std::string columnAssignments(Columns columns);

// Text boxes and editable combos take no more characters than their column keeps.
void limitLengths(forms::Form& form, Columns columns);
// The recordset's current row (which selected every column of the list) on the controls.
void showColumns(forms::Form& form, const data::Recordset& rs, Columns columns);
// Empties the controls, for a new row.
void clearColumns(forms::Form& form, Columns columns);
// What the controls hold, one value per column in the list's order, texts
// cut at the width and without trailing blanks; a numeric box gives its
// number (zero when it holds none: validate first).
std::vector<data::Value> columnValues(const forms::Form& form, Columns columns);

}  // namespace teskal::common
