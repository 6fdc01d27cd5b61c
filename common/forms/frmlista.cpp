/*
 * Builds the dialog's controls in code and joins its box to one of two shared records, picked once
 * by the constructor's argument. Opening copies the record into the box, and cargar copies the box
 * back.
 */
#include "common/forms/frmlista.h"

#include "common/records/lookup_records.h"
#include "platform/forms/controls.h"

namespace teskal::common {

FRMLISTA::FRMLISTA(Lista lista) : Form("FRMLISTA"), lista_(lista) {
  using namespace forms;
  setCaption("Lista para selección");
  setSize(420, 400);
  setResizable(false);

  add<Label>("CmStatic1", {10, 8, 300, 18}).setCaption("Lista de Registros");
  auto& caja = add<TextBox>("TXTLISTA", {10, 28, 400, 270});
  caja.setMultiLine(true);
  caja.setScrollBars(true);
  const struct {
    const char* nombre;
    const char* texto;
    int arriba;
  } botones[] = {{"CMD-cargar", "Salir y cargar la lista", 306},
                 {"CMD-LIMPIAR", "Limpiar la lista y permanecer en el formulario", 336},
                 {"CMD-SALIR", "Salir sin cargar la lista", 366}};
  for (const auto& b : botones)
    add<CommandButton>(b.nombre, {10, b.arriba, 400, 26}).setCaption(b.texto);

  // Refilled on opening, so a list stored earlier comes back for editing. Limpiar empties the box
  // alone; the record keeps its text until cargar runs.
  on(Event::Opened, [this] { text("TXTLISTA").setText(texto().trimmed()); });
  on("CMD-cargar", Event::Click, &FRMLISTA::cargar);
  on("CMD-LIMPIAR", Event::Click, [this] { text("TXTLISTA").setText(""); });
  on("CMD-SALIR", Event::Click, [this] { close(); });
}

// Answers a reference into the shared record, so assigning to the result stores the list.
records::Text<FRMLISTA::kAncho>& FRMLISTA::texto() const {
  return lista_ == Lista::Saldos ? linkageListaSelb().lista : linkageListaSel().lista;
}

void FRMLISTA::cargar() {
  texto() = text("TXTLISTA").text();  // cut to the record's characters
  // The blank tail belongs to the Saldos record alone.
  if (lista_ == Lista::Saldos) linkageListaSelb().resto.clear();
  close();
}

}  // namespace teskal::common
