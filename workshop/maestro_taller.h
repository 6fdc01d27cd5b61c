#pragma once
// What the workshop's record forms (groups, reasons, inspected parts,
// equipment) share: the masters browser calls them by name and waits; each
// copies VARIABLES-A-ENVIAR when it opens ("E" shows the record of the code,
// anything else starts a new one) and answers in VARIABLES-EXTERNAS the
// browser's list row, "S" or "E" and the row sent, or 87 blanks when nothing
// was saved.
//
// The save looks up the id in the code box among the company's records: one
// found is updated ("E"), otherwise a new record is inserted with the id the
// database gives it ("S"). A save closes the form; a refusal or a failure
// leaves it open with what was typed.
#include <cstdint>
#include <string>
#include <vector>

#include "common/forms/column_list.h"
#include "common/records/lookup_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"

namespace teskal::workshop {

inline constexpr const char* kTituloValida = "TeskalERP - Valida información";

class MaestroTaller : public forms::Form {
 public:
  void SALVAR_REGISTRO();

 protected:
  struct Tabla {
    const char* nombre;  // taller_grupos
    const char* clave;   // gru_id
    // The step a database failure is told under; none: the save's own steps
    // (the column the server refused, otherwise "Update": the row is written
    // by one statement), the lookup under the step last set ("Open
    // RecordSet" once a record was shown).
    const char* metodo;
    bool muestraCualquierEmpresa = false;  // the record shown by its id alone
    bool fijaCodigo = true;                // the code box disabled once a record is shown
  };
  MaestroTaller(std::string nombre, std::string titulo, Tabla tabla, common::Columns columnas);

  // The heading "Información General" of the field area: the title of a
  // frame round the boxes, or a label above them where the form has one.
  enum class Encabezado { Marco, Etiqueta };
  // Declares the heading and the code box, its box starting at `left`;
  // `resaltado`: the code bold on a tinted background, where the form has it.
  void declararCodigo(int top, const char* etiqueta, int left,
                      Encabezado encabezado = Encabezado::Marco, bool resaltado = true);
  // The same with the name box below it, under the name's caption.
  void declararCodigoNombre(int top, const char* etiquetaNombre,
                            Encabezado encabezado = Encabezado::Marco, bool resaltado = true);
  // Declares the save button, at the given row: a command button showing a
  // picture, or a picture button where the form has one.
  enum class Salvar { BotonComando, BotonImagen };
  void declararSalvar(int top, Salvar clase = Salvar::BotonComando);
  // The menu's shortcut keys, where the form carries them: F8 saves, Ctrl+X
  // leaves.
  void declararAtajos();
  // The form's lists, filled when it opens, before a record is shown.
  virtual void alAbrir() {}
  // The shown row's columns beyond the list (the combos of the equipment).
  virtual void mostrarResto(const data::Recordset&) {}
  // Extra columns saved beside the list: names and values, same order;
  // `nuevo` when the save inserts.
  virtual void valoresResto(std::vector<std::string>&, std::vector<data::Value>&, bool /*nuevo*/) {}
  // False, after telling the user, when what was typed cannot be saved; the
  // group, reason and part masters check nothing typed.
  virtual bool validar();
  // The box the focus starts in.
  virtual const char* primerCampo() const { return "TXT-NOM"; }
  // Positions 1-60 of the browser's row for the record saved.
  virtual std::string textoFila() const;

  // A refusal: the message, titled as every refusal of the workshop, the
  // focus on the box to mend.
  void rechazar(const char* mensaje, const char* control);
  std::uint32_t empresa() const { return empresa_; }
  data::Connection& conexion() { return conexion_; }
  // The id typed in the code box; -1 when it holds no id (blank, or not a
  // whole number).
  std::int64_t id() const;
  // The list's text boxes take no more characters than their columns keep;
  // false where the form takes any text and saves its first characters.
  bool limitaTextos_ = true;

 private:
  void abrir();
  void MOSTRAR_REGISTRO();

  Tabla tabla_;
  common::Columns columnas_;
  data::Connection conexion_;  // CONEXION-ADO
  std::uint32_t empresa_ = 0;
  std::string modo_, codigo_, fila_;  // VARIABLES-A-ENVIAR as it came
  std::string paso_;                  // the step in force, for a form without one name
};

}  // namespace teskal::workshop
