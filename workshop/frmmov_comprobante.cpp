// The entry voucher of a work order (template ENTRADATALLER): the company,
// the order's data, its comment in lines of 100 and the company's inspected
// parts three to a record with this order's remarks. Every record is 900
// characters, fields at fixed columns each closed by "|". The file is
// written whole or removed, and the report program starts only on a
// complete file.
#include <filesystem>

#include "common/db_error_message.h"
#include "common/informe_comun.h"
#include "common/report_launcher.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/records/utf8.h"
#include "workshop/frmmov.h"

namespace teskal::workshop {

namespace {

using common::RegistroInforme;

// "hh:mm" and three blanks from a time text whose hours start at its 12th character.
std::string horaComprobante(const std::string& t) {
  // A text under 16 characters gives eight blanks, so the field keeps its width of 8 and substr is
  // not asked to start past the end. From a 19-character "yyyy-mm-dd 09:30:00" the five characters
  // at index 11 give "09:30   ".
  return (t.size() >= 16 ? t.substr(11, 5) : std::string(5, ' ')) + "   ";
}

// The tax id text (14, no leading zeros), "-" and the check digit.
std::string nitConDigito(const data::Recordset& e) {
  // Fills the 16 columns exactly when the check digit is one character: 901458732 with digit 8
  // gives five blanks, the nine digits, "-" and "8". The first and the closing record both take it
  // from here, so they show the same text.
  return textoSinCeros(e["nit"].int64(), 14) + "-" + e["dv"].str();
}

}  // namespace

// Prints the order that numeroOT_ and empresa_ hold at the time of the call, so both must still be
// set. It returns nothing: a failure ends in a message here, and the stored order is only read,
// not changed.
void FRMMOV::IMPRIMIR_COMPROBANTE() {
  const std::filesystem::path ruta = common::nombreArchivoInforme('R');
  // An empty path means no name could be had; stopping here keeps the later steps from working on
  // a file without a name.
  if (ruta.empty()) {
    forms::msgBox("No se pudo crear el archivo del informe", common::kTituloReportes,
                  forms::mb::kCritical);
    return;
  }
  const std::string numero = textoSinCeros(numeroOT_, 14);
  // Filled by crear or terminar when they fail, then shown as the message.
  std::string error;
  {
    // Declared outside the try so that it is still alive for terminar after the records are
    // written. The enclosing block ends its life before the report program is started.
    common::ArchivoInforme archivo;
    try {
      // The order is read before the file is created, so an order that is not found leaves no file
      // behind. The view can give several rows for one order; only entry rows ('E') count, and the
      // one with the lowest lmov_id is taken.
      data::Recordset ot(conexion_,
                         "SELECT * FROM vtaller_mov WHERE empresa = ? AND mov_id = ? "
                         "AND lmov_tipomov = 'E' ORDER BY lmov_id LIMIT 1",
                         {empresa_, numeroOT_});
      // No message is shown here: the method ends quietly and starts no program.
      if (ot.eof()) return;
      if (!archivo.crear(ruta, {.ancho = RegistroInforme::kArea}, error)) {
        forms::msgBox(error, common::kTituloReportes, forms::mb::kCritical);
        return;
      }
      archivo.plantilla("ENTRADATALLER");
      // Filled only after the parts, as the closing record.
      RegistroInforme fin;
      data::Recordset e(conexion_,
                        "SELECT nombre, nit, dv, direccion, telefono, mun_nombre, logotipo "
                        "FROM vempresas WHERE cod = ?",
                        {empresa_});
      // Remembered because the company's row is read again for the closing record. Without a row
      // the company record is left out and the closing record carries blanks in its place.
      const bool hayEmpresa = !e.eof();
      if (hayEmpresa) {
        // The tag, the six values and their bars take 351 characters: 9 for "|empresa|", 336 for
        // the values and 6 bars. The rest of the 900 is blank.
        archivo.escribirEntero(RegistroInforme()
                                   .agregar("|empresa|")
                                   .agregar(e["nombre"].str(), 80)
                                   .agregar("|")
                                   .agregar(nitConDigito(e), 16)
                                   .agregar("|")
                                   .agregar(e["direccion"].str(), 50)
                                   .agregar("|")
                                   .agregar(e["telefono"].str(), 20)
                                   .agregar("|")
                                   .agregar(e["mun_nombre"].str(), 20)
                                   .agregar("|")
                                   .agregar(e["logotipo"].str(), 150)
                                   .agregar("|"));
      }
      // Kept for the closing record, which repeats the customer's name.
      const std::string nombreCliente = ot["ter_nombre"].str();
      // The column order is fixed by position, so a value added, dropped or resized moves all that
      // follow. The "||" after the date closes it and leaves an empty field before the customer's
      // id. The year is the one number here filled with zeros: a missing one prints as 0000.
      archivo.escribirEntero(RegistroInforme()
                                 .agregar("|lineadat|")
                                 .agregar(numero, 14)
                                 .agregar("|")
                                 .agregar(ot["mov_fecha"].str(), 10)
                                 .agregar("||")
                                 .agregar(textoSinCeros(ot["mov_ter"].int64(), 12), 12)
                                 .agregar("|")
                                 .agregar(nombreCliente, 50)
                                 .agregar("|")
                                 .agregar(ot["TER_DIR"].str(), 30)
                                 .agregar("|")
                                 .agregar(ot["TER_TEL"].str(), 20)
                                 .agregar("|")
                                 .agregar(ot["mov_placa"].str(), 20)
                                 .agregar("|")
                                 .agregar(ot["eq_serie"].str(), 20)
                                 .agregar("|")
                                 .agregar(ot["eq_marca"].str(), 20)
                                 .agregar("|")
                                 .agregar(ot["eq_motor"].str(), 20)
                                 .agregar("|")
                                 .agregar(ot["eq_chasis"].str(), 20)
                                 .agregar("|")
                                 .agregar(ot["eq_color"].str(), 20)
                                 .agregar("|")
                                 .agregar(textoConCeros(ot["eq_anom"].int64(), 4), 4)
                                 .agregar("|")
                                 .agregar(textoSinCeros(ot["lmov_km"].int64(), 12), 12)
                                 .agregar("|")
                                 .agregar(ot["mot_motivo"].str(), 20)
                                 .agregar("|")
                                 .agregar(ot["ing_nombre"].str(), 50)
                                 .agregar("|")
                                 .agregar(ot["gru_nombre"].str(), 20)
                                 .agregar("|")
                                 .agregar(ot["mov_fecentrega"].str(), 10)
                                 .agregar("|")
                                 .agregar(horaComprobante(ot["mov_horentrega"].str()), 8)
                                 .agregar("|")
                                 .agregar(ot["mov_quien"].str(), 100)
                                 .agregar("|")
                                 .agregar(ot["mov_qdir"].str(), 50)
                                 .agregar("|")
                                 .agregar(ot["mov_qtel"].str(), 30)
                                 .agregar("|")
                                 .agregar(ot["mov_qemail"].str(), 100)
                                 .agregar("|")
                                 .agregar(ot["art_nombre"].str(), 100)
                                 .agregar("|"));
      // The comment in five lines of 100, each line break a slash; a blank line is left out.
      std::string comenta = ot["lmov_comenta"].str();
      // Working byte by byte cannot damage an accented letter, since the bytes of a multi-byte
      // UTF-8 character are all 0x80 or above. A CR LF pair becomes two slashes: "Ruido\r\nal
      // frenar" prints as "Ruido//al frenar".
      for (char& c : comenta)
        if (c == '\r' || c == '\n') c = '/';
      // Cut by character, not by byte, so that an accented letter is not split between two lines.
      const std::u32string letras = records::decodeUtf8(comenta);
      // A comment of 230 characters gives pieces starting at 0, 100 and 200, the last of 30. What
      // lies beyond character 500 is not printed.
      for (std::size_t desde = 0; desde < 500 && desde < letras.size(); desde += 100) {
        const std::string trozo = records::encodeUtf8(letras.substr(desde, 100));
        // Skipping a blank piece does not end the loop: text after it is still printed, and the
        // blank piece still uses up one of the five.
        if (trozo.find_first_not_of(' ') == std::string::npos) continue;
        archivo.escribirEntero(
            RegistroInforme().agregar("|lineacom|").agregar(trozo, 100).agregar("|"));
      }
      data::Recordset p(conexion_,
                        "SELECT e.epar_id, e.epar_nom, e.epar_can, IFNULL(l.lepar_com, '') AS "
                        "lepar_com FROM taller_partes_estado e LEFT JOIN taller_lestpar l ON "
                        "l.empresa = e.empresa AND l.lepar_cod = e.epar_id AND l.mov_id = ? "
                        "WHERE e.empresa = ? ORDER BY e.epar_id",
                        {numeroOT_, empresa_});
      // A company with no parts gets neither the opening nor the closing record of this block.
      if (!p.eof()) {
        archivo.escribirEntero(RegistroInforme().agregar("|iniepar|"));
        RegistroInforme linea;
        int llenos = 0;
        for (; !p.eof(); p.moveNext()) {
          // A fresh record for each group of three; without it the slots of the group before would
          // be carried along.
          if (llenos == 0) linea = RegistroInforme().agregar("|estpar|");
          // Each slot takes 88 characters with its bars, so three after the 8 of "|estpar|" make
          // 272. Numbers have two columns: the voucher test expects part 105 as " 5" and part 100
          // as blanks.
          linea.agregar(textoSinCeros(p["epar_id"].int64(), 2), 2)
              .agregar("|")
              .agregar(p["epar_nom"].str(), 30)
              .agregar("|")
              .agregar(textoSinCeros(p["epar_can"].int64(), 2), 2)
              .agregar("|")
              .agregar(p["lepar_com"].str(), 50)
              .agregar("|");
          // With seven parts, two records are written here and the seventh part waits in the
          // third, with llenos at 1.
          if (++llenos == 3) {
            archivo.escribirEntero(linea);
            llenos = 0;
          }
        }
        // Zero when the parts are a multiple of three; the check avoids writing the last full
        // record twice.
        if (llenos > 0) {
          // The empty slots as blanks, each still closed by its bars.
          for (; llenos < 3; ++llenos)
            linea.agregar("", 2)
                .agregar("|")
                .agregar("", 30)
                .agregar("|")
                .agregar("", 2)
                .agregar("|")
                .agregar("", 50)
                .agregar("|");
          archivo.escribirEntero(linea);
        }
        // Repeats company and customer, but in another order than the first records: the tax id
        // comes last here.
        fin.agregar("|finepar|")
            .agregar(hayEmpresa ? e["nombre"].str() : "", 80)
            .agregar("|")
            .agregar(nombreCliente, 50)
            .agregar("|")
            .agregar(hayEmpresa ? e["direccion"].str() : "", 50)
            .agregar("|")
            .agregar(hayEmpresa ? e["telefono"].str() : "", 20)
            .agregar("|")
            .agregar(hayEmpresa ? e["mun_nombre"].str() : "", 20)
            .agregar("|")
            .agregar(hayEmpresa ? nitConDigito(e) : "", 16)
            .agregar("|");
        archivo.escribirEntero(fin);
      }
    } catch (const data::DbError& ex) {
      // The file is removed with `archivo`.
      common::reportDbError("Imprime Comprobante", ex);
      // Leaves before terminar and before the program is started.
      return;
    }
    // Checked even though each record has been handed over: the file counts as complete only once
    // this succeeds.
    if (!archivo.terminar(error)) {
      forms::msgBox(error, common::kTituloReportes, forms::mb::kCritical);
      return;
    }
  }
  // Reached only when an order was found and terminar succeeded; every other path has returned
  // above.
  common::iniciarProgramaReportes(ruta.string());
}

}  // namespace teskal::workshop
