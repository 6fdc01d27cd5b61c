#pragma once
// The movement, serial and production reports' test base: the inventory
// reports' company and year 2023 (inventario_fixture.h) with a branch on the
// purchases, a discount, a production plant (warehouse 7), vehicles moved by
// serial with their data (entered, moved to the north warehouse, one sold,
// one serial of 31 characters), a product named past 60 characters, and
// production entries and consumptions.
#include <cstring>
#include <string>
#include <vector>

#include "erp/reports/inventario/inventario_fixture.h"

namespace teskal::erp::reports::testing {

class InventarioMovimientosBase : public InventarioBase {
 protected:
  void SetUp() override {
    InventarioBase::SetUp();
    root().execute("DELETE FROM movinv_ser_2023");
    root().execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (?, 7, 'Planta')",
                   {kEmpresa});
    root().execute("INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (?, 'VEH', 'Vehículos')",
                   {kEmpresa});
    root().execute("INSERT INTO mae_prod_gru (empresa, cod, nombre) VALUES (?, 'MOT', 'Motos')",
                   {kEmpresa});
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, art_sub, "
        "art_presentacion, art_controlex, art_serie) VALUES "
        "(?, 'M1', 'Motocicleta de trabajo con motor de ciento cincuenta centímetros cúbicos', "
        "'VEH', 'MOT', 'S1', 'Unidad', 1, 1), "
        "(?, 'H1', 'Harina de trigo', 'BEB', 'JUG', 'S2', 'Bulto', 1, 0), "
        "(?, 'H2', 'Levadura', 'BEB', 'JUG', 'S2', 'Sobre', 1, 0), "
        "(?, 'T1', 'Pan tajado', 'BEB', 'JUG', 'S2', 'Bolsa', 1, 0)",
        {kEmpresa, kEmpresa, kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_edp, "
        "com_inv_sdp) VALUES (?, 'EP', 'Entrada de producción', 1, 1, 0), "
        "(?, 'SP', 'Salida a producción', 1, 0, 1)",
        {kEmpresa, kEmpresa});
    // A discount on the first purchase's first line: its entered cost is net.
    root().execute("UPDATE movinv_det_2023 SET det_desc_val = 100 WHERE det_id = 1");

    // Vehicles: three enter the central warehouse, the first goes to the
    // north one, the second is sold.
    const std::string e = cabeza("EC", "5", "2023-02-10", 800);
    const std::string l1 = linea(e, {"M1", 1, "3", "5000000", "15000000"});
    serie(e, l1, "MOTO-001", "Andina", "MT001", "CH001", "Rojo", 2022, 2023);
    serie(e, l1, "MOTO-002", "Andina", "MT002", "CH002", "Azul", 2022, 2023);
    serie(e, l1, "CHASIS9BWZZZ377VT004251ABCDEFGH", "Andina", "MT003", "CH003", "Negro", 2021,
          2022);
    const std::string t = cabeza("SA", "5", "2023-03-01", 0, "Activo", 3);
    serie(t, linea(t, {"M1", 1, "-1", "5000000", "-5000000"}), "MOTO-001", "Andina", "MT001",
          "CH001", "Rojo", 2022, 2023);
    serie(t, linea(t, {"M1", 3, "1", "5000000", "5000000"}), "MOTO-001", "Andina", "MT001", "CH001",
          "Rojo", 2022, 2023);
    const std::string v = cabeza("FV", "10", "2023-04-15", 900);
    serie(v, linea(v, {"M1", 1, "-1", "5000000", "-5000000"}), "MOTO-002", "Andina", "MT002",
          "CH002", "Azul", 2022, 2023);

    // Production: bread enters the plant, half a batch the central
    // warehouse; flour and yeast are consumed, some flour comes back.
    const std::string p1 = cabeza("EP", "1", "2023-05-10");
    linea(p1, {"T1", 7, "10", "2.5", "25"});
    linea(p1, {"P1", 1, "2.5", "10", "25"});
    const std::string s1 = cabeza("SP", "1", "2023-05-09");
    linea(s1, {"H1", 7, "-2.1234", "10", "-21.23"});
    linea(s1, {"H2", 7, "-2.1299", "1", "-2.13"});
    const std::string s2 = cabeza("SP", "2", "2023-05-11");
    linea(s2, {"H1", 1, "0.5", "10", "5"});
    // The purchases' branch and comment.
    root().execute(
        "UPDATE movinv_cab_2023 SET cab_suc = '01', cab_comenta = 'Compra | mensual' "
        "WHERE cab_tip = 'EC'");
  }

  // A routine's rows, every column as text joined by "~".
  std::vector<std::string> filas(const std::string& llamada) {
    data::Recordset rs(root(), llamada);
    std::vector<std::string> r;
    for (; !rs.eof(); rs.moveNext()) {
      std::string fila;
      for (std::size_t i = 0; i < rs.fieldCount(); ++i) fila += (i ? "~" : "") + rs.field(i).str();
      r.push_back(fila);
    }
    return r;
  }
  // The lines that start with `inicio`.
  static std::vector<std::string> con(const std::vector<std::string>& l, const char* inicio) {
    std::vector<std::string> r;
    for (const auto& x : l)
      if (x.rfind(inicio, 0) == 0) r.push_back(x);
    return r;
  }
  // A figure right-aligned in `ancho` characters.
  static std::string derecha(const char* v, std::size_t ancho) {
    return std::string(ancho - strlen(v), ' ') + v;
  }

  void serie(const std::string& cab, const std::string& det, const char* serie, const char* marca,
             const char* motor, const char* chasis, const char* color, int anof, int anom) {
    root().execute(
        "INSERT INTO movinv_ser_2023 (cab_id, det_id, ser_serie, ser_marca, ser_motor, "
        "ser_chasis, ser_color, ser_anof, ser_anom) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {cab, det, serie, marca, motor, chasis, color, anof, anom});
  }
};

}  // namespace teskal::erp::reports::testing
