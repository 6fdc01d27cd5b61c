// IMPVENFAC: the data file of a stored sales invoice, for the invoice
// template of its voucher type (or the rental-contract customer's).
#include "classes/printkit/impvenfac.h"

#include <map>
#include <vector>

#include "classes/printkit/clsimpdoc.h"
#include "platform/data/year.h"
#include "platform/os/paths.h"

namespace teskal::printkit {

using namespace impven;

namespace impven {

// Months count from 1. Anything outside 1 to 12 gives an empty name, which covers a date that is
// blank or cannot be read, since its month comes out as 0.
std::string_view nombreMes(int mes) {
  static constexpr std::string_view kMeses[] = {"ENERO",      "FEBRERO", "MARZO",     "ABRIL",
                                                "MAYO",       "JUNIO",   "JULIO",     "AGOSTO",
                                                "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
  return mes >= 1 && mes <= 12 ? kMeses[mes - 1] : "";
}

// One row for each line, with the header repeated; it takes the company and then the id. The inner
// joins drop a line without its product, sales row, customer or voucher type. Beware of the
// aliases: ven_total is the taxable base, while ven_total_br is the stored total. The unit price
// without tax adds the discount back: a base of 90, a discount of 10 and 2 units give 50. 'prop'
// marks income of the company's own, and escribirLineas tests for that word.
const char* const kConsultaFactura =
    "SELECT c.cab_id, c.cab_tip, m.com_nom, c.cab_suc, c.cab_zon, c.cab_num, "
    "DATE_FORMAT(c.cab_fec, '%Y/%m/%d') AS cab_fec, "
    "IFNULL(TIME_FORMAT(c.cab_hor, '%H%i%s'), '') AS cab_hor, c.cab_nit, c.cab_leg_tip, "
    "c.cab_leg_num, c.cab_odc, c.cab_banco_recaudo, t.TER_CONTACTO, t.TER_EMAIL, c.cab_estado, "
    "c.cab_trm, IF(t.TER_EXENTO_IVA = 1, 'EXENTO IVA NAL', '') AS TER_EXENTO_IVA, t.TER_DV, "
    "t.TER_NOMBRE AS ter_nombre, t.TER_DIR, t.TER_TEL, t.mun_nombre, "
    "IFNULL(v.TER_NOMBRE, '') AS ven_nombre, IFNULL(mts.tsuc_nom, '') AS tsuc_nom, "
    "IFNULL(mts.tsuc_contacto, '') AS tsuc_contacto, IFNULL(mts.tsuc_dir, '') AS tsuc_dir, "
    "IFNULL(mts.tsuc_tel, '') AS tsuc_tel, IFNULL(mts.tsuc_ciu, '') AS tsuc_ciu, "
    "IFNULL(mts.tsuc_email, '') AS tsuc_email, d.det_id, c.cab_contrato_lumbrasca, "
    "IFNULL(c.cab_forma_pago, '') AS cab_forma_pago, IFNULL(c.cab_comenta, '') AS cab_comenta, "
    "d.det_cod, p.art_nombre, ABS(d.det_cantidad) AS det_cantidad, d.det_poriva, d.det_porico, "
    "d.det_bod, vn.ven_valuni, vn.ven_total AS ven_total_br, p.art_presentacion, "
    "vn.ven_baseimp AS ven_total, vn.ven_concepto, p.art_gru, d.det_peso, d.det_num_kit, "
    "d.det_comenta, (vn.ven_baseimp + vn.ven_desc_val) / d.det_cantidad AS ven_valuni_base_iva, "
    "vn.ven_desc_por, vn.ven_desc_val, "
    "IF(p.art_ing_ter = 0, 'prop', CONCAT('Ingresos para Terceros ', "
    "IFNULL(man.TER_NOMBRE, '*'), ' NIT:', d.det_mandante)) AS mandante, "
    "IFNULL(mate.ter_pagare, '') AS ter_pagare, IFNULL(v.TER_CONTACTO, '') AS ven_contacto, "
    "d.det_proy FROM movinv_det_YYYY d "
    "INNER JOIN movinv_cab_YYYY c ON d.cab_id = c.cab_id "
    "INNER JOIN vterceros t ON c.cab_nit = t.TER_NIT "
    "LEFT JOIN mae_terceros_suc mts ON c.cab_nit = mts.ter_nit AND c.cab_nit_suc = mts.tsuc_cod "
    "LEFT JOIN vterceros v ON c.cab_ven = v.TER_NIT "
    "LEFT JOIN vterceros man ON d.det_mandante = man.TER_NIT "
    "LEFT JOIN mae_terceros mate ON c.cab_nit = mate.TER_NIT "
    "INNER JOIN mae_productos p ON c.empresa = p.empresa AND d.det_cod = p.art_codigo "
    "INNER JOIN movinv_ven_YYYY vn ON d.det_id = vn.det_id AND d.cab_id = vn.cab_id "
    "INNER JOIN mae_comprobantes m ON m.com_cod = c.cab_tip AND m.empresa = c.empresa "
    "WHERE c.empresa = ? AND c.cab_id = ? "
    "ORDER BY d.det_stock_serie, d.det_stock_num, d.det_id";

// Writes the logo, the company and its tax notes. The e-mail is added to the end of the common
// company record, so the fields before it keep their places.
void escribirEmpresa(Factura& f, const std::string& logo) {
  // The logo's path as the method holds it: its first 500 characters.
  f.kwd.escribir(Registro("|LOGOEMP|").libre(sinBlancosFinales(corte(logo, 500))));
  f.kwd.escribir(registroEmpresa(f.emp).libre(f.emp.email));
  // Each note that has text gets a record of its own, in this order; blank ones leave no trace in
  // the file.
  for (const std::string* t : {&f.emp.regVentas, &f.emp.granContribuyente, &f.emp.autorretenedor})
    if (!enBlanco(*t)) f.kwd.escribir(Registro("|tributaria|").libre(*t));
  if (!enBlanco(f.emp.actividad))
    f.kwd.escribir(Registro("|tributaria|Actividad Económica ").libre(f.emp.actividad));
}

// Fills in the electronic code, the path of the QR image and the validation time. soporte chooses
// between the support documents of the payables and the sales invoices and notes, which share one
// table.
void leerElectronica(Factura& f, std::uint64_t cabId, bool soporte) {
  // A payable's ids are not the sales headers': its record is told by its origin.
  const std::string cuales = soporte ? "fe_origen = 'tes' AND LEFT(fe_xml_nom, 2) = 'ds'"
                                     : "LEFT(fe_xml_nom, 2) IN ('fv', 'nc', 'nd')";
  // The text joined into the query is one of the two constants above, while the company, year and
  // id travel as bound values. Of several records, the one with the lowest id is used.
  data::Recordset rs(f.conn,
                     "SELECT fe_cufe, img_nom, "
                     "CONCAT(DATE_FORMAT(EXTRACTVALUE(fe_app_response, '//cbc:IssueDate'), "
                     "'%Y/%m/%d'), '-', EXTRACTVALUE(fe_app_response, '//cbc:IssueTime')) "
                     "AS cab_fec_dian FROM movinv_cab_fe WHERE empresa = ? AND cab_ano = ? "
                     "AND cab_id = ? AND " +
                         cuales + " ORDER BY id",
                     {f.empresa, f.anio, cabId});
  // The values that f was built with stay, so the later records print blanks and keep their
  // fields.
  if (rs.eof()) return;
  f.cufe = recortado(corte(rs["fe_cufe"].str(), 100));
  const std::string imagen = hastaBlanco(rs["img_nom"].str(), 256);
  // The table stores only the image's name; the folder is added here, and the result is cut to 500
  // characters.
  f.qr = recortado(corte((os::sharedTempFolder("teskalqr") / imagen).string(), 500));
  // Date, hyphen and time make 10 + 1 + 8 = 19 characters, as in 2024/03/05-14:30:00; whatever
  // follows the seconds, such as a time offset, is cut.
  f.fechaDian = ancho(rs["cab_fec_dian"].str(), 19);
}

}  // namespace impven

namespace {

// The blank at the end counts: the mode is compared at its full five characters, so it must arrive
// here untrimmed.
bool modoContrato(const std::string& modo) { return modo == "lumb "; }

// Writes the records that go once per invoice, all from the row on which doc stands, without
// moving it. It also leaves the comment, the bank and the exchange rate in f for whatever is
// written afterwards.
void escribirCabecera(Factura& f, const data::Recordset& doc) {
  const std::uint64_t cabId = static_cast<std::uint64_t>(doc["cab_id"].int64());
  // Comes first because the QR and COMPROBA records print what it leaves in f.
  leerElectronica(f, cabId, false);
  f.kwd.escribir(Registro("|QR|").libre(f.qr));

  escribirSucursal(f.kwd, f.conn, f.empresa, doc["cab_suc"].str());

  // The fixed width of 10 keeps the substr calls below within the text even when the date is
  // empty; they would throw on a shorter one.
  const std::string fecha = ancho(doc["cab_fec"].str(), 10);
  // In 2024/03/05 the month stands at positions 5 and 6, counted from zero, and gives 3, so MARZO.
  // Blanks give 0 and no name.
  const int mes = std::atoi(fecha.substr(5, 2).c_str());
  // Padded to 100 so it can be cut into pieces of 40, 40 and 20 whatever its length.
  const std::string cufe = ancho(f.cufe, 100);
  Registro c("|COMPROBA|");
  c.campo(doc["cab_tip"].str(), 5).libre(corte(doc["com_nom"].str(), 100));
  c.campo(doc["cab_num"].str(), 20).libre(fecha).campo(doc["cab_hor"].str(), 6);
  c.campo(doc["cab_estado"].str(), 10);
  c.libre(fecha.substr(0, 4)).libre(fecha.substr(5, 2)).libre(fecha.substr(8, 2));
  c.campo(nombreMes(mes), 10);
  c.libre(f.tipo.resolucion).libre(f.tipo.fechaRes).libre(f.tipo.inicial).libre(f.tipo.final_);
  c.campo(doc["cab_leg_tip"].str(), 5).campo(doc["cab_leg_num"].str(), 20);
  // The code goes out twice, whole here and in three pieces just after, so a template can print it
  // on one line or on several.
  c.libre(f.tipo.vencimiento).libre(f.tipo.prefijo).libre(f.cufe).libre(f.qr);
  c.libre(tramo(cufe, 1, 40)).libre(tramo(cufe, 41, 40)).libre(tramo(cufe, 81, 20));
  c.libre(f.fechaDian);
  f.kwd.escribir(c);

  Registro cl("|CLIENTE|");
  cl.libre(mascara(doc["cab_nit"].decimal(), kNit)).campo(doc["TER_DV"].str(), 1);
  cl.campo(doc["ter_nombre"].str(), 100).campo(doc["TER_DIR"].str(), 30);
  cl.campo(doc["TER_TEL"].str(), 20).campo(doc["mun_nombre"].str(), 20);
  cl.campo(doc["ven_nombre"].str(), 100).campo(doc["cab_contrato_lumbrasca"].str(), 20);
  cl.campo(doc["cab_odc"].str(), 20).campo(doc["cab_zon"].str(), 5);
  cl.campo(doc["TER_CONTACTO"].str(), 50).campo(doc["TER_EMAIL"].str(), 100);
  cl.campo(doc["ter_pagare"].str(), 30).campo(doc["ven_contacto"].str(), 20);
  cl.campo(doc["TER_EXENTO_IVA"].str(), 15);
  f.kwd.escribir(cl);

  Registro sc("|SUCCLIENTE|");
  sc.campo(doc["tsuc_nom"].str(), 100).campo(doc["tsuc_contacto"].str(), 50);
  sc.campo(doc["tsuc_dir"].str(), 30).campo(doc["tsuc_tel"].str(), 20);
  sc.campo(doc["tsuc_ciu"].str(), 20).campo(doc["tsuc_email"].str(), 50);
  f.kwd.escribir(sc);

  // Kept at its full 150 characters so that both halves of 75 exist even for a short comment.
  f.comenta = ancho(doc["cab_comenta"].str(), 150);
  f.banco = ancho(doc["cab_banco_recaudo"].str(), 100);
  f.trm = mascara(doc["cab_trm"].decimal(), kTrm);
  f.kwd.escribir(Registro("|CONCEPTOSUP|")
                     .libre(tramo(f.comenta, 1, 75))
                     .libre(tramo(f.comenta, 76, 75))
                     .libre(f.trm));

  // Found by id and year alone, unlike the quotation's query, which also asks for the type and
  // number. A patient with no number above zero is named by the text stored in the row.
  data::Recordset q(
      f.conn,
      data::substituteYear(
          "SELECT q.quov_eps AS eps_nit, IFNULL(e.TER_NOMBRE, '') AS eps_nombre, "
          "q.quov_clinica AS clinica_nit, IFNULL(cl.TER_NOMBRE, '') AS clinica_nombre, "
          "q.quov_doctor AS doctor_nit, IFNULL(dr.TER_NOMBRE, '') AS doctor_nombre, "
          "q.quov_paciente AS paciente_nit, "
          "IF(q.quov_paciente > 0, IFNULL(pa.TER_NOMBRE, ''), q.quov_paciente_nom) "
          "AS paciente_nombre, q.quov_historia, "
          "IFNULL(DATE_FORMAT(q.quov_fec_cirugia, '%Y/%m/%d'), '') AS quov_fec_cirugia "
          "FROM movinv_quorvantis_YYYY q "
          "LEFT JOIN mae_terceros e ON q.quov_eps = e.TER_NIT "
          "LEFT JOIN mae_terceros cl ON q.quov_clinica = cl.TER_NIT "
          "LEFT JOIN mae_terceros dr ON q.quov_doctor = dr.TER_NIT "
          "LEFT JOIN mae_terceros pa ON q.quov_paciente = pa.TER_NIT "
          "WHERE q.cab_id = ? AND q.cab_ano = ? ORDER BY q.quov_id LIMIT 1",
          f.anio),
      {cabId, f.anio});
  Registro p("|QUORVANTIS|");
  // Each word is the prefix of two aliases, as eps_nit and eps_nombre, and their order fixes the
  // order of the fields.
  for (const char* n : {"eps", "clinica", "doctor", "paciente"}) {
    const std::string base(n);
    // Without a row the number is printed as 14 blanks, so the record is written with the same ten
    // fields.
    p.libre(q.eof() ? std::string(14, ' ') : digitos(q[base + "_nit"].decimal(), 14));
    p.campo(q.eof() ? "" : q[base + "_nombre"].str(), 100);
  }
  p.campo(q.eof() ? "" : q["quov_historia"].str(), 30);
  p.campo(q.eof() ? "" : q["quov_fec_cirugia"].str(), 10);
  f.kwd.escribir(p);
}

// The records that hang from each line (serials, lots, stored comment
// lines), read once for the whole invoice and kept by line id in its order.
struct Anexos {
  // Each text is a finished record, except the serials of a zelquor company, which are bare
  // numbers. A line with nothing attached has no entry at all.
  std::map<std::uint64_t, std::vector<std::string>> series, lotes, comentarios;
};

// Three queries at most serve the whole invoice, however many lines it has. The ORDER BY of each
// one settles the order within a line, because the vectors keep the order of arrival.
Anexos leerAnexos(Factura& f) {
  Anexos a;
  const bool zelquor = f.emp.tipo == "zelquor";
  data::Recordset s(
      f.conn,
      data::substituteYear("SELECT det_id, ser_serie, ser_marca, ser_motor, ser_chasis, ser_color, "
                           "ser_anof, ser_anom FROM movinv_ser_YYYY WHERE cab_id = ? "
                           "ORDER BY det_id, ser_id",
                           f.anio),
      {f.id});
  for (; !s.eof(); s.moveNext()) {
    // The brackets create the line's list at its first serial; later serials of the same line join
    // it.
    auto& de = a.series[static_cast<std::uint64_t>(s[0].int64())];
    // A zelquor company's serials go into one list: kept bare.
    if (zelquor) {
      de.push_back(s[1].str());
      continue;
    }
    Registro r("|SERIE|");
    r.campo(s[1].str(), 30);
    // Columns 2 to 7 are the make, engine, chassis, colour and the two years, read by position. A
    // column added to the SELECT needs this limit raised.
    for (int i = 2; i < 8; ++i) r.campo(s[i].str(), 20);
    de.push_back(r.texto());
  }
  data::Recordset l(
      f.conn,
      data::substituteYear(
          "SELECT det_id, lot_lote, IFNULL(DATE_FORMAT(lot_fecprod, '%Y/%m/%d'), '') AS fecprod, "
          "IFNULL(DATE_FORMAT(lot_fecven, '%Y/%m/%d'), '') AS fecven, lot_cantidad "
          "FROM movinv_lot_YYYY WHERE cab_id = ? ORDER BY det_id, lot_id",
          f.anio),
      {f.id});
  for (; !l.eof(); l.moveNext())
    a.lotes[static_cast<std::uint64_t>(l[0].int64())].push_back(
        Registro("|LOTE|")
            .campo(l[1].str(), 30)
            .campo(l[2].str(), 10)
            .campo(l[3].str(), 10)
            .libre(mascara(l[4].decimal(), kValor))
            .texto());
  // Read only when the voucher type keeps its comments apart; otherwise the map stays empty and
  // escribirTextos uses the concept.
  if (f.tipo.usaKwx) {
    data::Recordset k(f.conn,
                      data::substituteYear("SELECT det_id, kwx_com FROM movinv_kwx_YYYY WHERE "
                                           "cab_id = ? ORDER BY det_id, kwx_id",
                                           f.anio),
                      {f.id});
    for (; !k.eof(); k.moveNext())
      a.comentarios[static_cast<std::uint64_t>(k[0].int64())].push_back(
          Registro("|wordwrap|").campo(k[1].str(), 250).texto());
  }
  return a;
}

// cuales is a pointer to the member to print, so one function serves serials, lots and comments.
// The texts were built in leerAnexos, so they go out through linea and are not wrapped in a new
// Registro.
void escribirTodos(Factura& f, const Anexos& a,
                   const std::map<std::uint64_t, std::vector<std::string>> Anexos::*cuales,
                   std::uint64_t detId) {
  const auto& m = a.*cuales;
  // Looked up with find because the map is constant here, and a line without an entry is normal
  // and writes nothing.
  if (auto it = m.find(detId); it != m.end())
    for (const std::string& r : it->second) f.kwd.linea(r);
}

// "|DETALLE2|" records of a line's concept or its stored comment lines.
void escribirTextos(Factura& f, const std::string& concepto, const std::string& modo,
                    const Anexos& anexos, std::uint64_t detId) {
  // Tested before the voucher type's setting, so the contract layout wins even when the type keeps
  // its comments apart.
  if (modoContrato(modo)) {
    // Start and length of each piece, counted from 1. Each starts where the one before ends, 1 +
    // 100 = 101 and 101 + 30 = 131, up to character 234; later text is not printed. All ten go
    // into a single record, so changing one length moves the starts after it.
    static constexpr std::pair<std::size_t, std::size_t> kPiezas[] = {
        {1, 100},  {101, 30}, {131, 10}, {141, 18}, {159, 18},
        {177, 18}, {195, 6},  {201, 12}, {213, 8},  {221, 14}};
    Registro r("|DETALLE2|");
    for (auto [desde, n] : kPiezas) r.libre(tramo(concepto, desde, n));
    f.kwd.escribir(r);
    return;
  }
  // The concept is not printed in this case: the stored lines replace it, and they go out as
  // wordwrap records, not DETALLE2.
  if (f.tipo.usaKwx) return escribirTodos(f, anexos, &Anexos::comentarios, detId);
  for (const std::string& linea : lineasConcepto(concepto))
    f.kwd.escribir(Registro("|DETALLE2|").libre(linea));
}

void escribirSeries(Factura& f, const Anexos& a, std::uint64_t detId) {
  // Other companies print one ready record for each serial.
  if (f.emp.tipo != "zelquor") return escribirTodos(f, a, &Anexos::series, detId);
  // The serials as one "/" list, wrapped by the database into print lines.
  std::string lista;
  if (auto it = a.series.find(detId); it != a.series.end())
    for (const std::string& serie : it->second) {
      // The bar goes before each serial except the first, so three serials give A/B/C with none at
      // either end.
      if (!lista.empty()) lista += '/';
      lista += serie;
    }
  // The list is cut to 5000 characters and the procedure returns it in rows of at most 80. It is
  // called for a line without serials too, with an empty list.
  data::Recordset w(f.conn, "CALL sp_wordwrap(?, 80)", {sinBlancosFinales(corte(lista, 5000))});
  for (; !w.eof(); w.moveNext()) f.kwd.escribir(Registro("|LSERIES|").campo(w["texto"].str(), 80));
}

// The records of every line, then "|TOTUNIDADES|".
void escribirLineas(Factura& f, data::Recordset& doc, const std::string& modo) {
  const Anexos anexos = leerAnexos(f);
  Decimal unidades;
  long long lineas = 0;
  // The text printed as owner for the company's own products, built once because it is the same
  // for all lines.
  const std::string propio = corte(unir({"Ingresos Propios ", sinBlancosFinales(f.emp.nombre),
                                         " NIT: ", digitos(f.emp.nitValor, 16), " ", f.emp.dv}),
                                   100);
  // The line's fields, found by name once for the whole result.
  const data::Field cDetId = doc["det_id"], cCantidad = doc["det_cantidad"],
                    cPoriva = doc["det_poriva"], cBase = doc["ven_total"],
                    cMandante = doc["mandante"], cValuni = doc["ven_valuni"],
                    cValBase = doc["ven_valuni_base_iva"], cPorDesc = doc["ven_desc_por"],
                    cValDesc = doc["ven_desc_val"], cKit = doc["det_num_kit"],
                    cCod = doc["det_cod"], cNombre = doc["art_nombre"],
                    cConcepto = doc["ven_concepto"], cComenta = doc["det_comenta"],
                    cBod = doc["det_bod"], cPorico = doc["det_porico"],
                    cPresentacion = doc["art_presentacion"], cTotalBr = doc["ven_total_br"],
                    cPeso = doc["det_peso"], cProy = doc["det_proy"], cGru = doc["art_gru"];
  for (; !doc.eof(); doc.moveNext()) {
    const std::uint64_t detId = static_cast<std::uint64_t>(cDetId.int64());
    const Decimal cantidad = cCantidad.decimal();
    // Cut to two decimals before it is added, so two lines of 1.005 make 2.00 and not 2.01.
    unidades += cantidad.truncate(2);
    ++lineas;
    const Decimal poriva = cPoriva.decimal();
    const Decimal base = cBase.decimal();
    const std::string mandante = sinBlancosFinales(cMandante.str());
    // 'prop' is the query's mark for a product that is not third-party income; any other text
    // already names the third party and is printed as it comes.
    const std::string duenio = ancho(mandante == "prop" ? propio : mandante, 100);
    const std::string iva = mascara(poriva, kPorcentaje);
    const std::string valuni = mascara(cValuni.decimal(), kValor);
    const std::string valBase = mascara(cValBase.decimal(), kValor);
    const std::string baseImp = mascara(base, kConSigno);
    const std::string porDesc = mascara(cPorDesc.decimal(), kPorDescuento);
    const std::string valDesc = mascara(cValDesc.decimal(), kValor);
    const std::string codigo = cCod.str(), nombre = cNombre.str();
    const std::string concepto = corte(cConcepto.str(), 1500);

    // The record's name is the line's kit number itself at a width of 6, so kit 12 writes a record
    // named "12" followed by four blanks.
    Registro kit(unir({"|", ancho(cKit.str(), 6), "|"}));
    kit.campo(codigo, 20).campo(nombre, 80).libre(iva);
    kit.libre(valuni).libre(valBase).libre(baseImp).libre(porDesc).libre(valDesc).libre(duenio);
    kit.libre(concepto).libre(corte(cComenta.str(), 500));
    f.kwd.escribir(kit);

    // The formatted amounts are shared with the kit record above, so both show the same figures; a
    // change to one of those variables changes both records.
    Registro d("|DETALLE1|");
    d.campo(codigo, 20).campo(nombre, 80);
    d.libre(mascara(cantidad, kConSigno)).libre(iva).libre(digitos(cBod.decimal(), 4));
    d.libre(valuni).libre(valBase).libre(baseImp).libre(porDesc).libre(valDesc);
    d.libre(mascara(cPorico.decimal(), kPorcentaje));
    d.campo(cPresentacion.str(), 20).libre(mascara(cTotalBr.decimal(), kConSigno));
    d.libre(mascara(cPeso.decimal(), kPeso)).libre(duenio);
    // The count of lines so far, starting at 1 and filled with zeros to ten digits.
    d.libre(digitos(Decimal(lineas), 10)).campo(cProy.str(), 5);
    f.kwd.escribir(d);

    f.kwd.escribir(Registro("|DETALGRU|").campo(cGru.str(), 20).libre(porDesc));
    escribirTextos(f, concepto, modo, anexos, detId);
    // A line at rate zero has no tax record. The tax is cut, not rounded, to two decimals: a base
    // of 234.56 at 19% gives 44.5664 and prints as 44.56.
    if (!poriva.isZero())
      f.kwd.escribir(
          Registro("|DETIVA|")
              .libre(mascara(base.mul(poriva, 4).div(Decimal(100), 4).truncate(2), kValor))
              .libre(iva));
    escribirSeries(f, anexos, detId);
    escribirTodos(f, anexos, &Anexos::lotes, detId);
  }
  // Written after the last line, with the sum of the cut quantities and the number of lines.
  f.kwd.escribir(Registro("|TOTUNIDADES|")
                     .libre(mascara(unidades, kConSigno))
                     .libre(digitos(Decimal(lineas), 10)));
}

// The print on `conn`: the data file's path.
std::string imprimir(data::Connection& conn, std::uint64_t empresa, const std::string& modo,
                     const std::string& tipo, const std::string& anio, const std::string& logo,
                     std::uint64_t id) {
  // Moved into f just below, so from there on the type must be read as f.tipo.
  TipoComprobante t = leerTipo(conn, empresa, tipo);
  ArchivoVenta archivo;
  // f gathers what the writing functions share. Its kwd refers to archivo, so records written
  // through either name land in the same file in the order of the calls. The blanks given here are
  // what prints when no header or electronic record fills them in.
  Factura f{.conn = conn,
            .kwd = archivo,
            .empresa = empresa,
            .id = id,
            .anio = anio,
            .tipo = std::move(t),
            .emp = leerEmpresa(conn, empresa),
            .comenta = std::string(150, ' '),
            .banco = std::string(100, ' '),
            .trm = std::string(14, ' '),
            .cufe = " ",
            .qr = " ",
            .fechaDian = std::string(19, ' ')};
  // A support document is printed whole by its own function, which also gives the path. Nothing
  // may be written to the file before this test.
  if (f.tipo.soporte) {
    return imprimirSoporte(f, logo);
  }
  // The contract mode has its own template, whatever the voucher type says.
  archivo.plantilla(modoContrato(modo) ? "COMFACLUMBRASCA.KWX" : f.tipo.plantilla);
  escribirEmpresa(f, logo);
  escribirFormasPago(f);

  data::Recordset doc(conn, data::substituteYear(kConsultaFactura, anio), {empresa, id});
  // Saved now because escribirLineas leaves doc at its end, where eof() is true even for an
  // invoice that had lines.
  const bool conLineas = !doc.eof();
  if (conLineas) {
    // The header reads the first row and the lines then use up the result, so these two cannot
    // change places.
    escribirCabecera(f, doc);
    escribirLineas(f, doc, modo);
  }
  doc.close();
  // Read even when the invoice has no lines, because the payment accounts and the delivery below
  // take it in both cases.
  Cierre c = leerCierre(conn, f.empresa, f.id, anio, conLineas);
  // Only the totals depend on there being lines; the records after them are attempted anyway, and
  // the file is always closed with its footer.
  if (conLineas) escribirTotalesDocumento(f, c);
  escribirCuentasPago(f, c);
  escribirFinal(f, conLineas);
  escribirEntrega(f, c);
  archivo.escribir(Registro("|PIEDEPAG|").libre(f.tipo.usuario));
  return archivo.terminar();
}

}  // namespace

// The parameter without a name is the number, which plays no part: the invoice is found by company
// and id alone, in the tables of the date's year.
void CLSIMPDOC::IMPVENFAC(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                          const records::Text<5>& modo, const records::Text<5>& tipo,
                          const records::Text<18>&, const records::Digits<8>& fecha,
                          const records::Text<512>& logo, const records::Digits<11>& id,
                          records::Text<256>& kwd) {
  // Emptied first, so a print that throws does not leave an earlier path in it.
  kwd = "";
  const std::string anio = anioDe(fecha.str());
  const std::string texto = conexion.trimmed();
  // Each print opens its own connection and closes it when it ends.
  data::Connection conn;
  conn.open(texto);
  // The mode is passed at its full width and not trimmed, because modoContrato compares its last
  // blank as well.
  kwd = imprimir(conn, empresa.value(), modo.str(), tipo.str(), anio, logo.str(), id.value());
}

}  // namespace teskal::printkit
