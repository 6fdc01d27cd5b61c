/*
 * Builds SQL fragments, fills and clears a form's controls, and collects values to bind, all from
 * one column list. The names, marks and values follow the list's order, so a statement and its
 * values must come from the same list for each mark to meet its own value. Showing, clearing and
 * collecting choose their action by the control's runtime type and throw for one that is not a
 * text box, check box or combo box.
 */
#include "common/forms/column_list.h"

#include <stdexcept>

#include "platform/data/fixed_text.h"

namespace teskal::common {
namespace {

using forms::CheckBox;
using forms::ComboBox;
using forms::TextBox;

// Names become part of the SQL text, where a ? mark cannot stand for them, so an empty name or one
// with a space, dot or quote throws.
std::string_view checked(std::string_view name) {
  bool plain = !name.empty();
  for (char c : name)
    plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_');
  if (!plain) throw std::logic_error("Nombre de columna inválido: " + std::string(name));
  return name;
}

template <class F>
std::string joined(Columns columns, F piece) {
  std::string out;
  for (const Column& c : columns) {
    // An empty result means no piece has been added yet, so the pieces must not be empty.
    if (!out.empty()) out += ", ";
    out += piece(c);
  }
  return out;
}

[[noreturn]] void unknownControl(const Column& c) {
  throw std::logic_error("La columna " + std::string(c.name) + " no se muestra en un control " +
                         "de texto, casilla o lista: " + std::string(c.control));
}

std::string cut(const std::string& text, int width) {
  std::string out = width > 0 ? data::fitText(text, static_cast<std::size_t>(width)) : text;
  // For text of spaces alone the search gives npos, and adding 1 wraps to 0, so everything is
  // erased.
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

}  // namespace

std::string columnNames(Columns columns) {
  return joined(columns, [](const Column& c) { return std::string(checked(c.name)); });
}

std::string columnMarks(Columns columns) {
  return joined(columns, [](const Column&) { return std::string("?"); });
}

std::string columnAssignments(Columns columns) {
  return joined(columns, [](const Column& c) { return std::string(checked(c.name)) + " = ?"; });
}

void limitLengths(forms::Form& form, Columns columns) {
  for (const Column& c : columns) {
    forms::Control& control = form.control(c.control);
    // A numeric box fails this test and the combo cast too, so its length limit is left alone.
    if (auto* text = dynamic_cast<TextBox*>(&control); text && !text->numeric())
      text->setMaxLength(c.width);
    else if (auto* combo = dynamic_cast<ComboBox*>(&control))
      combo->setMaxLength(c.width);
  }
}

void showColumns(forms::Form& form, const data::Recordset& rs, Columns columns) {
  for (const Column& c : columns) {
    forms::Control& control = form.control(c.control);
    const data::Field field = rs[c.name];
    if (auto* text = dynamic_cast<TextBox*>(&control)) {
      if (text->numeric())
        text->setValue(field.decimal());
      else
        text->setText(field.str());
    } else if (auto* check = dynamic_cast<CheckBox*>(&control)) {
      // Any nonzero value checks the box: -1 shows as 1.
      check->setValue(field.int64() != 0 ? 1 : 0);
    } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
      // A DropDown takes the text itself, listed or not; other styles can only select the entry
      // that find returns.
      if (combo->style() == ComboBox::Style::DropDown)
        combo->setText(field.str());
      else
        combo->setListIndex(combo->find(field.str()));
    } else {
      unknownControl(c);
    }
  }
}

void clearColumns(forms::Form& form, Columns columns) {
  for (const Column& c : columns) {
    forms::Control& control = form.control(c.control);
    if (auto* text = dynamic_cast<TextBox*>(&control))
      text->setText({});
    else if (auto* check = dynamic_cast<CheckBox*>(&control))
      check->setValue(0);
    else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
      // Clearing the selection and the text covers both a chosen entry and a typed one.
      combo->setListIndex(-1);
      combo->setText({});
    } else
      unknownControl(c);
  }
}

std::vector<data::Value> columnValues(const forms::Form& form, Columns columns) {
  std::vector<data::Value> values;
  values.reserve(columns.size());
  for (const Column& c : columns) {
    const forms::Control& control = form.control(c.control);
    if (auto* text = dynamic_cast<const TextBox*>(&control)) {
      // Numeric values go out as they are; c.width limits only text.
      if (text->numeric())
        values.emplace_back(text->value());
      else
        values.emplace_back(cut(text->text(), c.width));
    } else if (auto* check = dynamic_cast<const CheckBox*>(&control)) {
      values.emplace_back(check->value());
    } else if (auto* combo = dynamic_cast<const ComboBox*>(&control)) {
      values.emplace_back(cut(combo->text(), c.width));
    } else {
      unknownControl(c);
    }
  }
  return values;
}

}  // namespace teskal::common
