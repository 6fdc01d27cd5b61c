// The general ledger by levels: the walk over level sequences, the balance
// rows against a plain sum over the lines, and whole runs from the reports
// form against golden data files.
#include <map>

#include "erp/reports/movimientos/movimientos_fixture.h"
#include "platform/data/db_error.h"
#include "reporting/balance_niveles.h"
#include "reporting/contabilidad/movimientos.h"

namespace teskal::erp::reports::testing {
namespace {

// --- The walk over the balance rows ------------------------------------------

struct Fila {
  int nivel;
  bool mayor;
  const char* nombre;
};

// Each record as a token: the section (and, for a group total, its name), or
// the layout command.
std::vector<std::string> recorrer(const std::vector<Fila>& entrada,
                                  std::vector<std::string>* registros = nullptr) {
  std::vector<FilaBalance> filas;
  for (const Fila& e : entrada) {
    FilaBalance f;
    f.codigo = e.nombre;
    f.nombre = e.nombre;
    f.nivel = e.nivel;
    f.mayor = e.mayor ? "May" : "Aux";
    f.naturaleza = "Deb";
    filas.push_back(f);
  }
  const fs::path ruta = fs::temp_directory_path() / ("tkn-" + std::to_string(getpid()) + ".KWD");
  ArchivoInforme a;
  std::string error;
  EXPECT_TRUE(a.crear(ruta, {.ancho = 700, .sinBlancosFinales = true}, error)) << error;
  int cuentas = 0;
  escribirNivelesAuxGen(a, filas, [&](const FilaBalance&) { ++cuentas; });
  EXPECT_TRUE(a.terminar(error)) << error;
  std::vector<std::string> r;
  for (const std::string& l : lineas(leer(ruta))) {
    if (registros) registros->push_back(l);
    if (l.rfind(">{", 0) == 0) {
      r.push_back(l == ">{\\NP}" ? "NP" : l == ">{\\N}" ? "N" : "LINE");
      EXPECT_TRUE(l == ">{\\NP}" || l == ">{\\N}" || l == ">{W=2;LINE=100,15400,0;W=1;\\N}") << l;
    } else if (l.rfind("|total|", 0) == 0) {
      std::string nombre = l.substr(7, 46);
      nombre.erase(nombre.find_last_not_of(' ') + 1);
      r.push_back("total " + nombre);
    } else if (l.rfind("|", 0) == 0) {
      r.push_back(l.substr(1, l.find('|', 1) - 1));
    }
  }
  fs::remove(ruta);
  return r;
}

TEST(NivelesAuxGen, LevelSequencesGiveTheirRecordsAndCommands) {
  struct Caso {
    const char* nombre;
    std::vector<Fila> filas;
    std::vector<std::string> registros;
  };
  const Caso casos[] = {
      {"class, group, account and subaccounts; a new account, then a new class",
       {{1, true, "Activo"},
        {2, true, "Disponible"},
        {3, true, "Caja"},
        {4, false, "Caja general"},
        {4, false, "Cajas menores"},
        {3, true, "Bancos"},
        {4, false, "Bancos nacionales"},
        {1, true, "Pasivo"},
        {2, true, "Proveedores"},
        {3, false, "Nacionales"}},
       {"mayor",
        "auxiliarc",
        "AUXILIART",
        "auxiliarc",
        "AUXILIART",
        "total Caja",
        "N",
        "mayor",
        "auxiliarc",
        "AUXILIART",
        "total Bancos",
        "total Disponible",
        "total Activo",
        "NP",
        "mayor",
        "auxiliarc",
        "AUXILIART",
        "total Proveedores",
        "total Pasivo",
        "N",
        "totalgen"}},
      {"a summary account followed by a lower level: its heading discarded, its level not closed",
       {{1, true, "A"}, {2, true, "B"}, {3, true, "C"}, {2, true, "D"}, {3, false, "E"}},
       {"total B", "LINE", "mayor", "auxiliarc", "AUXILIART", "total D", "total A", "N",
        "totalgen"}},
      {"a posting account of level 1 closes nothing",
       {{1, false, "Suelta"}},
       {"auxiliarc", "AUXILIART", "totalgen"}},
      {"levels beyond eight",
       {{1, true, "N1"},
        {2, true, "N2"},
        {3, true, "N3"},
        {4, true, "N4"},
        {5, true, "N5"},
        {6, true, "N6"},
        {7, true, "N7"},
        {8, true, "N8"},
        {9, true, "N9"},
        {10, false, "N10"}},
       {"mayor", "auxiliarc", "AUXILIART", "total N9", "total N8", "total N7", "total N6",
        "total N5", "total N4", "total N3", "total N2", "total N1", "N", "totalgen"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(recorrer(c.filas), c.registros);
  }
}

TEST(NivelesAuxGen, TheHeadingHoldsTheLevelsReadSinceItWasCleared) {
  std::vector<std::string> r;
  recorrer({{1, true, "Activo"},
            {2, true, "Disponible"},
            {3, true, "Una caja de nombre muy largo que no cabe"},
            {4, false, "Caja general"},
            {3, true, "Bancos"},
            {4, false, "Bancos nacionales"}},
           &r);
  std::vector<std::string> mayores;
  for (const auto& l : r)
    if (l.rfind("|mayor|", 0) == 0) mayores.push_back(l);
  ASSERT_EQ(mayores.size(), 2u);
  auto en = [](const std::string& l, std::size_t desde, std::size_t n) {
    std::string s = l.substr(desde, n);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  };
  EXPECT_EQ(mayores[0].size(), 199u);
  EXPECT_EQ(en(mayores[0], 7, 25), "Activo");
  EXPECT_EQ(en(mayores[0], 39, 25), "Disponible");
  EXPECT_EQ(en(mayores[0], 71, 25), "Una caja de nombre muy la");
  for (std::size_t b : {6, 37, 69, 101, 133, 165, 198}) EXPECT_EQ(mayores[0][b], '|') << b;
  EXPECT_EQ(en(mayores[1], 7, 25), "");
  EXPECT_EQ(en(mayores[1], 39, 25), "");
  EXPECT_EQ(en(mayores[1], 71, 25), "Bancos");
}

TEST(NivelesAuxGen, LevelStructures) {
  EXPECT_EQ(largosDeNivel("1122"), (std::vector<std::size_t>{1, 2, 4, 6}));
  EXPECT_EQ(largosDeNivel("11220000000000000000"), (std::vector<std::size_t>{1, 2, 4, 6}));
  EXPECT_EQ(largosDeNivel("12x3"), (std::vector<std::size_t>{1, 3}));
  EXPECT_TRUE(largosDeNivel("").empty());
}

// --- Runs on the database --------------------------------------------------------

class AuxGenTest : public MovimientosBase {
 protected:
  void fixture() override {
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) VALUES "
        "(?, 'AP', 'Apertura', 1, 'S'), (?, 'CE', 'Egreso', 1, 'M'), (?, 'CI', 'Cierre', 1, 'C')",
        {kEmpresa, kEmpresa, kEmpresa});
    struct Cuenta {
      const char* cod;
      const char* desc;
      const char* nom;
      const char* ma;
      const char* nat;
      int doc, bp, banco;
    };
    const Cuenta plan[] = {
        {"1", "1", "Activo", "May", "Deb", 0, 0, 0},
        {"11", "11", "Disponible", "May", "Deb", 0, 0, 0},
        {"1105", "112", "Caja", "May", "Deb", 0, 0, 0},
        {"110505", "1122", "Caja general", "Aux", "Deb", 1, 0, 0},
        {"110510", "1122", "Cajas menores", "Aux", "Deb", 0, 0, 0},
        {"1110", "112", "Bancos", "May", "Deb", 0, 0, 0},
        {"111005", "1122", "Bancos nacionales", "Aux", "Deb", 0, 0, 1},
        {"13", "11", "Deudores", "May", "Deb", 0, 0, 0},
        {"1355", "112", "Anticipo de impuestos", "May", "Deb", 0, 0, 0},
        {"135515", "1122", "Retención en la fuente", "Aux", "Deb", 0, 1, 0},
        {"135517", "1122", "Impuesto a las ventas retenido", "Aux", "Deb", 1, 1, 0},
        {"2", "1", "Pasivo", "May", "Cre", 0, 0, 0},
        {"22", "11", "Proveedores", "May", "Cre", 0, 0, 0},
        {"2205", "112", "Nacionales", "May", "Cre", 0, 0, 0},
        {"220505", "1122", "Proveedores nacionales", "Aux", "Cre", 0, 0, 0},
    };
    for (const Cuenta& c : plan)
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, "
          "puc_doc, puc_bp, puc_tipo_banco) VALUES (?, 2032, RPAD(?, 20, '0'), RPAD(?, 20, '0'), "
          "?, ?, ?, ?, ?, ?)",
          {kEmpresa, c.cod, c.desc, c.nom, c.ma, c.nat, c.doc, c.bp, c.banco});
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (5, 'Ana Peña'), "
        "(7, 'Distribuidora de Alimentos y Bebidas del Caribe SAS')");

    const std::string a1 = cabeza("AP", "1", "2032-01-01");
    linea(a1, {"110505", "100", "0", 5, "", "", "", "Saldo inicial"});
    linea(a1, {"110510", "50", "0", 0, "", "", "", "Saldo inicial"});
    linea(a1, {"220505", "0", "150", 7, "", "", "", "Saldo inicial"});
    const std::string e1 = cabeza("CE", "1", "2032-01-20");
    const std::string d1 = linea(e1, {"110505", "30", "0", 5, "", "", "", "Enero"});
    documento(e1, d1, "FC", "77");
    linea(e1, {"220505", "0", "30", 7, "", "", "", "Enero"});
    // An opening voucher inside the period: opening, never listed.
    const std::string a2 = cabeza("AP", "2", "2032-02-03");
    linea(a2, {"110505", "5", "0", 5, "", "", "", "Ajuste de apertura"});
    linea(a2, {"220505", "0", "5", 7, "", "", "", "Ajuste de apertura"});
    const std::string e2 = cabeza("CE", "A 7", "2032-02-05");
    const std::string d2 =
        linea(e2, {"110505", "1000", "0", 99345678901234ULL, "", "", "", "Consignación"});
    documento(e2, d2, "FC", "88");
    const std::string k2 = linea(e2, {"111005", "0", "1000", 0, "", "", "", "Consignación"});
    root().execute(
        "INSERT INTO movctb_bco_2032 (mov_id, lmov_id, lbco_tipo, lbco_num, lbco_fec) VALUES "
        "(?, ?, 'CH', '123', '2032-02-05')",
        {e2, k2});
    const std::string e3 = cabeza("CE", "3", "2032-02-10");
    const std::string r1 = linea(e3, {"135515", "25", "0", 7, "", "", "", "Retención"});
    root().execute("INSERT INTO movctb_bas_2032 VALUES (?, ?, 1000, 2.5)", {e3, r1});
    const std::string r2 = linea(e3, {"135517", "4", "0", 7, "", "", "", "Reteiva"});
    root().execute("INSERT INTO movctb_bas_2032 VALUES (?, ?, 0.50, 0.5)", {e3, r2});
    documento(e3, r2, "OC", "17");
    linea(e3, {"111005", "0", "29", 0, "", "", "", "Retenciones"});
    const std::string n4 = cabeza("CE", "4", "2032-02-12", "Anulado");
    linea(n4, {"110505", "77", "0", 5});
    linea(n4, {"220505", "0", "77", 7});
    const std::string e5 = cabeza("CE", "5", "2032-02-15");
    linea(e5, {"220505", "40", "10", 7, "", "", "", "Débito y crédito"});
    linea(e5, {"111005", "0", "30", 0, "", "", "", "Pago"});
    const std::string c1 = cabeza("CI", "1", "2032-02-28");
    linea(c1, {"220505", "20", "0", 7, "", "", "", "Cierre"});
    linea(c1, {"110505", "0", "20", 5, "", "", "", "Cierre"});
  }
  void documento(const std::string& mov, const std::string& lin, const char* tipo,
                 const char* num) {
    root().execute(
        "INSERT INTO movctb_doc_2032 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) VALUES (?, ?, ?, ?)",
        {mov, lin, tipo, num});
  }
  void correr(const char* desde, const char* hasta, int cierre, int exporta = 0) {
    panel("Auxiliar General 1", desde, hasta);
    forms::headless::type(*f, "TxtCtaIni", "1");
    forms::headless::type(*f, "TxtCtaFin", "99999999999999999999");
    marcar(*f, "ChkCierre", cierre);
    marcar(*f, "ChkExporta", exporta);
    f->generar();
  }

  // Opening, debits, credits and closing of the lines whose account begins
  // with `codigo`, summed plainly line by line.
  struct Plano {
    Decimal anterior, debito, credito, final_;
  };
  Plano plano(const std::string& codigo, const char* desde, const char* hasta, bool cierre,
              bool deb) {
    data::Recordset rs(
        root(),
        "SELECT d.lmov_debito AS deb, d.lmov_credito AS cre, c.mov_fec < ? AS antes, "
        "m.com_ctb_mov AS clase FROM movctb_cab_2032 c JOIN movctb_det_2032 d ON d.mov_id = c.id "
        "JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo "
        "WHERE c.empresa = ? AND c.mov_estado = 'Activo' AND c.mov_fec BETWEEN '2032-01-01' AND ? "
        "AND d.lmov_cta LIKE CONCAT(?, '%')",
        {desde, kEmpresa, hasta, codigo});
    Decimal ad, ac, pd, pc;
    for (; !rs.eof(); rs.moveNext()) {
      const std::string clase = rs["clase"].str();
      if (clase == "C" && !cierre) continue;
      if (clase == "S" || rs["antes"].boolean()) {
        ad += rs["deb"].decimal();
        ac += rs["cre"].decimal();
      } else {
        pd += rs["deb"].decimal();
        pc += rs["cre"].decimal();
      }
    }
    Plano p;
    p.debito = pd;
    p.credito = pc;
    p.anterior = deb ? ad - ac : ac - ad;
    p.final_ = deb ? p.anterior + pd - pc : p.anterior + pc - pd;
    return p;
  }
};

TEST_F(AuxGenTest, LevelRowsEqualAPlainSumOverTheLines) {
  struct Caso {
    const char* desde;
    const char* hasta;
    bool cierre;
  };
  const Caso casos[] = {
      {"2032/02/01", "2032/02/29", true}, {"2032/02/01", "2032/02/29", false},
      {"2032/01/15", "2032/02/12", true}, {"2032/02/10", "2032/02/20", false},
      {"2032/03/01", "2032/12/31", true},
  };
  const std::vector<std::string> codigos = {"1",      "11",     "1105", "110505", "110510",
                                            "1110",   "111005", "13",   "1355",   "135515",
                                            "135517", "2",      "22",   "2205",   "220505"};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.desde) + " " + c.hasta + (c.cierre ? " con cierre" : ""));
    const auto filas = balancePorNiveles(root(), kEmpresa, c.desde, c.hasta, "1",
                                         "99999999999999999999", c.cierre);
    std::vector<std::string> vistos;
    for (const FilaBalance& r : filas) {
      vistos.push_back(r.codigo);
      const bool deb = r.codigo[0] == '1';
      EXPECT_EQ(r.naturaleza, deb ? "Deb" : "Cre") << r.codigo;
      EXPECT_EQ(r.nivel, r.codigo.size() <= 2 ? static_cast<int>(r.codigo.size())
                                              : static_cast<int>(r.codigo.size() / 2 + 1))
          << r.codigo;
      const Plano p = plano(r.codigo, c.desde, c.hasta, c.cierre, deb);
      EXPECT_EQ(r.anterior, p.anterior) << r.codigo;
      EXPECT_EQ(r.debito, p.debito) << r.codigo;
      EXPECT_EQ(r.credito, p.credito) << r.codigo;
      EXPECT_EQ(r.final_, p.final_) << r.codigo;
    }
    // Every account with a line of the year up to the end date, whatever the flag.
    EXPECT_EQ(vistos, codigos);
  }
}

TEST_F(AuxGenTest, AnAccountRangeNarrowsTheRowsNotTheirLevels) {
  const auto filas = balancePorNiveles(root(), kEmpresa, "2032/02/01", "2032/02/29", "1110",
                                       "13559999999999999999", true);
  std::vector<std::string> vistos;
  for (const FilaBalance& r : filas) vistos.push_back(r.codigo);
  EXPECT_EQ(vistos, (std::vector<std::string>{"1", "11", "1110", "111005", "13", "1355", "135515",
                                              "135517"}));
  // The class sums only the accounts of the range.
  EXPECT_EQ(filas[0].credito, Decimal(1059));
}

TEST_F(AuxGenTest, RunsAgainstGoldenFiles) {
  struct Caso {
    const char* dorado;
    int cierre;
    int exporta;
    const char* orden;
  };
  const Caso casos[] = {
      {"ctbauxg", 1, 0, "AMD"},
      // The exportable format changes nothing; dates come back day first.
      {"ctbauxg_sin_cierre", 0, 1, "DMA"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    linkageFormatoFec().orden = c.orden;
    correr("2032/02/01", "2032/02/29", c.cierre, c.exporta);
    EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
    h.messages.clear();
    const auto l = compararConDorado(c.dorado);
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBAUXG.KWX");
    EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2032/02/01|2032/02/29|");
    EXPECT_EQ(l[2], "|NITEMPRESA|         900,123,456-7|");
    EXPECT_EQ(l.back().substr(0, 45), "|totalgen|TOTAL GENERAL DEL INFORME AUXILIAR|");
    // The closing voucher's lines are listed only with the flag.
    std::size_t cierres = 0;
    for (const auto& x : l)
      if (x.rfind("|auxiliarm|CI   |", 0) == 0) ++cierres;
    EXPECT_EQ(cierres, c.cierre == 1 ? 2u : 0u);
    EXPECT_EQ(forms::mousePointer(), 0);
  }
}

TEST_F(AuxGenTest, MovementLinesAndTheirDocumentColumn) {
  correr("2032/02/01", "2032/02/29", 1);
  const auto kwd = archivos();
  ASSERT_EQ(kwd.size(), 1u);
  const auto l = lineas(leer(kwd[0]));
  // The movement records after each account header.
  std::map<std::string, std::vector<std::string>> movimientos;
  std::string cuenta;
  for (const auto& x : l) {
    if (x.rfind("|auxiliarc|", 0) == 0) {
      cuenta = x.substr(11, 20);
      cuenta.erase(cuenta.find_last_not_of(' ') + 1);
      movimientos[cuenta];
    } else if (x.rfind("|auxiliarm|", 0) == 0) {
      ASSERT_EQ(x.size(), 212u) << x;
      movimientos[cuenta].push_back(x);
    }
  }
  auto doc = [](const std::string& x) { return x.substr(185, 26); };
  auto deb = [](const std::string& x) { return x.substr(137, 23); };
  auto cre = [](const std::string& x) { return x.substr(161, 23); };
  auto monto = [](const std::string& v) { return std::string(23 - v.size(), ' ') + v; };
  const std::string blanco(23, ' ');

  // An account with an opening and no movement gets its header and totals only.
  ASSERT_TRUE(movimientos.count("110510"));
  EXPECT_TRUE(movimientos["110510"].empty());

  // 110505: control document; the annulled voucher with 0.00 on the debit side.
  const auto& caja = movimientos["110505"];
  ASSERT_EQ(caja.size(), 3u);
  EXPECT_EQ(caja[0].substr(11, 37), std::string("CE   |") + std::string(18, ' ') + "A7|2032/02/05");
  EXPECT_EQ(caja[0].substr(85, 20), "  99,345,678,901,234");  // the longest id a line holds
  EXPECT_EQ(doc(caja[0]), "FC    88                  ");
  EXPECT_EQ(caja[1].substr(49, 35), "comprobante anulado                ");
  EXPECT_EQ(deb(caja[1]), monto("0.00"));
  EXPECT_EQ(cre(caja[1]), blanco);
  EXPECT_EQ(caja[2].substr(11, 5), "CI   ");
  EXPECT_EQ(cre(caja[2]), monto("20.00"));
  EXPECT_EQ(deb(caja[2]), blanco);

  // 111005: bank document; none for the lines without one.
  const auto& bancos = movimientos["111005"];
  ASSERT_EQ(bancos.size(), 3u);
  EXPECT_EQ(doc(bancos[0]), "CH    123                 ");
  EXPECT_EQ(doc(bancos[1]), std::string(6, ' ') + std::string(20, ' '));
  EXPECT_EQ(bancos[0].substr(85, 20), std::string(20, ' '));  // no third party

  // 135515: base and rate; 135517 carries a document and a base: the document.
  ASSERT_EQ(movimientos["135515"].size(), 1u);
  EXPECT_EQ(doc(movimientos["135515"][0]), "          1000.00/  2.500%");
  ASSERT_EQ(movimientos["135517"].size(), 1u);
  EXPECT_EQ(doc(movimientos["135517"][0]), "OC    17                  ");

  // 220505 (credit nature): the line with debit and credit shows only its
  // debit; the annulled line 0.00 on the credit side; no document column.
  const auto& prov = movimientos["220505"];
  ASSERT_EQ(prov.size(), 3u);
  EXPECT_EQ(cre(prov[0]), monto("0.00"));
  EXPECT_EQ(deb(prov[0]), blanco);
  EXPECT_EQ(deb(prov[1]), monto("40.00"));
  EXPECT_EQ(cre(prov[1]), blanco);
  EXPECT_EQ(doc(prov[1]), std::string(26, ' '));
}

// Each posting account's lines add up to the debits and credits of its totals
// record, with the closing flag and without; a voucher of a type the company
// has no row for is of no kind: neither listed nor counted in the period.
TEST_F(AuxGenTest, AnAccountsLinesAddUpToItsTotals) {
  const std::string z = cabeza("ZZ", "9", "2032-02-14");
  linea(z, {"110505", "12.50", "0", 5, "", "", "", "Sin tipo"});
  linea(z, {"220505", "0", "12.50", 7, "", "", "", "Sin tipo"});
  const auto suma = [](const std::string& x, std::size_t desde, std::size_t ancho) {
    std::string t;
    for (char ch : x.substr(desde, ancho))
      if (ch != ' ' && ch != ',') t += ch;
    return t.empty() ? Decimal() : Decimal::fromString(t);
  };
  for (int cierre : {1, 0}) {
    SCOPED_TRACE(cierre);
    for (const auto& k : archivos()) fs::remove(k);
    correr("2032/02/01", "2032/02/29", cierre);
    const auto kwd = archivos();
    ASSERT_EQ(kwd.size(), 1u);
    Decimal debitos, creditos;
    std::size_t cuentas = 0, sinTipo = 0;
    for (const std::string& x : lineas(leer(kwd[0]))) {
      if (x.rfind("|auxiliarm|", 0) == 0) {
        debitos += suma(x, 137, 23);
        creditos += suma(x, 161, 23);
        if (x.rfind("|auxiliarm|ZZ   |", 0) == 0) ++sinTipo;
      } else if (x.rfind("|AUXILIART|", 0) == 0) {
        ++cuentas;
        EXPECT_EQ(debitos.toString(2), suma(x, 136, 23).toString(2)) << x;
        // Its line of debit and credit shows the debit alone: its 10.00 of
        // credit is in the total only.
        const Decimal oculto = x.find("Proveedores nacionales") != std::string::npos
                                   ? Decimal::fromString("10.00")
                                   : Decimal();
        EXPECT_EQ((creditos + oculto).toString(2), suma(x, 160, 23).toString(2)) << x;
        debitos = creditos = Decimal();
      }
    }
    EXPECT_EQ(cuentas, 6u);
    EXPECT_EQ(sinTipo, 0u);
  }
}

TEST_F(AuxGenTest, TheGrandTotalTakesTheClasses) {
  correr("2032/02/01", "2032/02/29", 1);
  const auto kwd = archivos();
  ASSERT_EQ(kwd.size(), 1u);
  const auto l = lineas(leer(kwd[0]));
  // Activo opens at 185 and Pasivo at 185 (credit): 0; debits 1029 + 60,
  // credits 1079 + 10; Activo closes at 135, Pasivo at 135.
  auto monto = [](const std::string& v) { return std::string(23 - v.size(), ' ') + v; };
  EXPECT_EQ(l.back(), "|totalgen|TOTAL GENERAL DEL INFORME AUXILIAR|" + monto("0.00") + "|" +
                          monto("1,089.00") + "|" + monto("1,089.00") + "|" + monto("0.00") + "|");
}

// "Deb" is a debit account and any other nature a credit one: a class whose
// nature is neither word adds to the totals as credit.
TEST_F(AuxGenTest, AnyNatureButDebCountsAsCredit) {
  const auto informe = [&] {
    for (const auto& k : archivos()) fs::remove(k);
    correr("2032/02/01", "2032/02/29", 1);
    const auto kwd = archivos();
    EXPECT_EQ(kwd.size(), 1u);
    return kwd.empty() ? std::vector<std::string>{} : lineas(leer(kwd[0]));
  };
  const auto credito = informe();
  root().execute(
      "UPDATE mae_puc SET puc_nat = 'X' WHERE empresa = ? AND puc_ano = 2032 AND "
      "puc_cod IN (RPAD('2', 20, '0'), RPAD('22', 20, '0'))",
      {kEmpresa});
  EXPECT_EQ(informe(), credito);
}

// A failure of an account's lines ends the run where it stopped: the file
// keeps what was written up to that account's header, and no report program
// starts.
TEST_F(AuxGenTest, AFailureWhileListingLinesEndsTheRunWhereItStopped) {
  root().execute("RENAME TABLE movctb_bco_2032 TO movctb_bco_2032_fuera");
  correr("2032/02/01", "2032/02/29", 1);
  root().execute("RENAME TABLE movctb_bco_2032_fuera TO movctb_bco_2032");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método temp_sf", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  const auto kwd = archivos();
  ASSERT_EQ(kwd.size(), 1u);
  const std::vector<std::string> l = lineas(leer(kwd[0]));
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l.back().rfind("|auxiliarc|110505", 0), 0u) << l.back();
  fs::remove(kwd[0]);
  EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
  EXPECT_EQ(forms::mousePointer(), 0);
}

// The ledger's lines routine, which an ordinary user with the accounting
// reports' right runs on their own account: over a range, every posting
// account's lines in order, the annulled voucher's described and at zero, the
// closing voucher only when asked, an opening one never.
TEST_F(AuxGenTest, TheLinesRoutineAnOrdinaryUserRuns) {
  // The account is the server's, which other suites' processes share.
  const std::string contadora = uniqueId("contadora");
  signIn(contadora, "U");
  grant(contadora, "op", "R2", "");
  data::Connection c(userConnectionText(contadora, "Clave.2024"));
  const auto lineas = [&](const char* cierre) {
    std::vector<std::string> r;
    data::Recordset rs(c,
                       "CALL sp_reporte_ctbauxgen_lineas(?, '2032-02-01', '2032-02-29', "
                       "'1', '99999999999999999999', ?)",
                       {kEmpresa, cierre});
    for (; !rs.eof(); rs.moveNext())
      r.push_back(rs["lmov_cta"].str() + " " + rs["mov_tipo"].str() + rs["mov_num"].str() + " " +
                  rs["lmov_concepto"].str() + " " + rs["lmov_debito"].decimal().toString(2) + "/" +
                  rs["lmov_credito"].decimal().toString(2));
    return r;
  };
  const std::vector<std::string> sinCierre = {
      "110505 CEA 7 Consignación 1000.00/0.00",
      "110505 CE4 comprobante anulado 0.00/0.00",
      "111005 CEA 7 Consignación 0.00/1000.00",
      "111005 CE3 Retenciones 0.00/29.00",
      "111005 CE5 Pago 0.00/30.00",
      "135515 CE3 Retención 25.00/0.00",
      "135517 CE3 Reteiva 4.00/0.00",
      "220505 CE4 comprobante anulado 0.00/0.00",
      "220505 CE5 Débito y crédito 40.00/10.00",
  };
  EXPECT_EQ(lineas("n"), sinCierre);
  std::vector<std::string> conCierre = sinCierre;
  conCierre.insert(conCierre.begin() + 2, "110505 CI1 Cierre 0.00/20.00");
  conCierre.push_back("220505 CI1 Cierre 20.00/0.00");
  EXPECT_EQ(lineas("s"), conCierre);
  // A type without its row has no kind: never listed, with the closing or
  // without, nor in the point of sale's ledger (movement types only, never a
  // closing voucher).
  const std::string z = cabeza("ZZ", "9", "2032-02-14");
  linea(z, {"110505", "12.50", "0", 5, "", "", "", "Sin tipo"});
  EXPECT_EQ(lineas("n"), sinCierre);
  EXPECT_EQ(lineas("s"), conCierre);
  EXPECT_EQ(lineas("m"), sinCierre);
}

// The lines routine replaced by a stand-in that records each call and fails
// where a test says: at its opening, or with a debit that is no number.
class AuxGenCuentaPorCuentaTest : public AuxGenTest {
 protected:
  static void SetUpTestSuite() {
    AuxGenTest::SetUpTestSuite();
    data::Connection c;
    c.open(connectionText());
    c.execute(
        "CREATE TABLE auxgen_llamadas (n INT AUTO_INCREMENT PRIMARY KEY, ini VARCHAR(20), "
        "fin VARCHAR(20))");
    c.execute("CREATE TABLE auxgen_falla (cuenta VARCHAR(20) PRIMARY KEY, como VARCHAR(10))");
    c.execute(
        "CREATE OR REPLACE PROCEDURE sp_reporte_ctbauxgen_lineas(IN p_empresa INT UNSIGNED, "
        "IN p_fecini DATE, IN p_fecfin DATE, IN p_ctaini VARCHAR(20), IN p_ctafin VARCHAR(20), "
        "IN p_cierre VARCHAR(1)) "
        "BEGIN "
        "  DECLARE v_como VARCHAR(10) DEFAULT ''; "
        "  SELECT IFNULL(MAX(como), '') INTO v_como FROM auxgen_falla WHERE cuenta = p_ctaini; "
        "  INSERT INTO auxgen_llamadas (ini, fin) VALUES (p_ctaini, p_ctafin); "
        "  IF v_como = 'apertura' THEN "
        "    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla inyectada'; "
        "  END IF; "
        "  IF v_como = 'codigo1' THEN "
        "    SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'; "
        "  END IF; "
        "  SELECT 'CE' AS mov_tipo, '9' AS mov_num, '2032-02-01' AS mov_fec, "
        "         0 AS puc_tipo_banco, 0 AS lmov_ter, '' AS ter_nombre, '' AS ldoc_tipdoc, "
        "         '' AS ldoc_num, 0 AS lbas_base, 0 AS lbas_por, '' AS lbco_tipo, "
        "         '' AS lbco_num, TRIM(p_ctaini) AS lmov_concepto, "
        "         IF(v_como = 'columna', 'no', '1') AS lmov_debito, 0 AS lmov_credito, "
        "         0 AS puc_doc, 0 AS puc_bp, 0 AS anulado; "
        "END");
  }
  void SetUp() override {
    AuxGenTest::SetUp();
    root().execute("DELETE FROM auxgen_llamadas");
    root().execute("DELETE FROM auxgen_falla");
  }
};

// One query per posting account, both bounds its code at 20 characters, run
// between the account's header and its totals; a failure at one account's
// opening shows the balance row's last column, one at a column read that
// column's name, and the accounts after it are not asked. One of short code 1
// at the opening is passed over: that account has no lines, the walk goes on.
TEST_F(AuxGenCuentaPorCuentaTest, EachPostingAccountIsAskedForItsLinesBetweenItsRecords) {
  struct Caso {
    const char* falla;   // where the stand-in fails, none when blank
    const char* metodo;  // the method the message names, none when untold
  };
  const Caso casos[] = {
      {"", ""}, {"apertura", "temp_sf"}, {"columna", "lmov_debito"}, {"codigo1", ""}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.falla);
    root().execute("DELETE FROM auxgen_llamadas");
    root().execute("DELETE FROM auxgen_falla");
    if (*c.falla) root().execute("INSERT INTO auxgen_falla VALUES ('111005', ?)", {c.falla});
    h.messages.clear();
    correr("2032/02/01", "2032/02/29", 1);
    const auto kwd = archivos();
    ASSERT_EQ(kwd.size(), 1u);
    const std::vector<std::string> l = lineas(leer(kwd[0]));
    fs::remove(kwd[0]);
    fs::remove(folder() / "llamada.txt");
    // The accounts whose header was written, and what follows each.
    std::vector<std::string> cuentas;
    for (std::size_t i = 0; i < l.size(); ++i) {
      if (l[i].rfind("|auxiliarc|", 0) != 0) continue;
      const std::string codigo = l[i].substr(11, 20);
      cuentas.push_back(codigo);
      if (i + 1 == l.size()) continue;
      const std::string cuenta = codigo.substr(0, codigo.find(' '));
      if (cuenta == "111005" && std::string_view(c.falla) == "codigo1") {
        EXPECT_EQ(l[i + 1].substr(0, 11), "|AUXILIART|");
        continue;
      }
      EXPECT_EQ(l[i + 1].substr(0, 11), "|auxiliarm|") << cuenta;
      EXPECT_NE(l[i + 1].find("|" + cuenta + std::string(35 - cuenta.size(), ' ') + "|"),
                std::string::npos)
          << l[i + 1];
      ASSERT_LT(i + 2, l.size());
      EXPECT_EQ(l[i + 2].substr(0, 11), "|AUXILIART|") << cuenta;
    }
    std::vector<std::string> llamadas;
    data::Recordset rs(root(), "SELECT ini, fin FROM auxgen_llamadas ORDER BY n");
    for (; !rs.eof(); rs.moveNext()) {
      EXPECT_EQ(rs["ini"].str(), rs["fin"].str());
      llamadas.push_back(rs["ini"].str());
    }
    EXPECT_EQ(llamadas, cuentas);
    if (!*c.metodo) {
      EXPECT_TRUE(h.messages.empty());
      EXPECT_EQ(cuentas.size(), 6u);
      EXPECT_EQ(l.back().rfind("|totalgen|", 0), 0u);
      continue;
    }
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind(std::string("Se generó error en el Método ") + c.metodo, 0),
              0u)
        << h.messages[0].text;
    ASSERT_FALSE(cuentas.empty());
    EXPECT_EQ(cuentas.back(), "111005              ");
    EXPECT_EQ(l.back().rfind("|auxiliarc|111005", 0), 0u) << l.back();
  }
}

// A start year without its voucher tables is a failure of the balance
// query, told under "OpenRS", not an empty balance.
TEST_F(AuxGenTest, AYearWithoutTablesIsToldAsAFailureOfTheBalanceQuery) {
  correr("2199/01/01", "2199/12/31", 1);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método OpenRS", 0), 0u)
      << h.messages[0].text;
  EXPECT_NE(h.messages[0].text.find("Año Sin Tablas de Movimiento"), std::string::npos)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(archivos().empty());
  EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
}

// The balance routine replaced by a stand-in whose opening debits are no
// number: the failure is told under the balance row's column it fills.
class AuxGenSaldosTest : public AuxGenTest {
 protected:
  static void SetUpTestSuite() {
    AuxGenTest::SetUpTestSuite();
    data::Connection c;
    c.open(connectionText());
    c.execute(
        "CREATE OR REPLACE PROCEDURE sp_saldos_cuentas(IN p_empresa INT UNSIGNED, "
        "IN p_fecini DATE, IN p_fecfin DATE, IN p_ctaini VARCHAR(20), IN p_ctafin VARCHAR(20), "
        "IN p_cierre VARCHAR(1)) "
        "SELECT '110505' AS cuenta, 'no' AS ant_debito, 0 AS ant_credito, 0 AS debito, "
        "0 AS credito");
  }
};

TEST_F(AuxGenSaldosTest, AFailedBalanceColumnIsToldUnderItsName) {
  correr("2032/02/01", "2032/02/29", 1);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método temp_sa", 0), 0u)
      << h.messages[0].text;
  EXPECT_TRUE(archivos().empty());
}

}  // namespace
}  // namespace teskal::erp::reports::testing
