#pragma once
// The readings of the inventory query, apart from the forms that show them:
// a product's balances by warehouse at a cut-off date, its lots and serials
// in stock in one warehouse, and its stock card for a warehouse and a year.
// Every reading names the tables of one year only and throws data::DbError;
// `paso` is set to the name of the step under way, for the error message.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/records/decimal.h"

namespace teskal::stockview {

struct SaldoBodega {
  long long bodega = 0;
  std::string nombre;  // blank for a warehouse missing from the master
  Decimal saldo;
  Decimal costo;
  Decimal promedio;  // cost over quantity, cut to two decimals, without sign
};

// Documents "Activo" or "Retorno" of a voucher type of any of the four kinds,
// dated on or before `corte` (yyyymmdd, whose year names the tables);
// ordered by warehouse code.
std::vector<SaldoBodega> saldosPorBodega(data::Connection& c, long long empresa,
                                         const std::string& producto, int corte, std::string& paso);

struct LoteEnExistencia {
  std::string lote;
  int fabricado = 0;  // yyyymmdd, 0 without a date
  int vence = 0;
  Decimal saldo;
};
// Every "Activo" document of the year, whatever its date; lots whose balance
// is zero are left out. Ordered by expiry, then production date.
std::vector<LoteEnExistencia> lotesEnExistencia(data::Connection& c, long long empresa,
                                                const std::string& producto, int bodega, int ano,
                                                std::string& paso);

struct SerieEnExistencia {
  std::string serie, marca, motor, chasis, color;
  int anof = 0;
  int anom = 0;
};
// "Activo" documents dated on or before `corte`; each serial with the data of
// its latest movement; serials whose count is zero are left out.
std::vector<SerieEnExistencia> seriesEnExistencia(data::Connection& c, long long empresa,
                                                  const std::string& producto, int bodega, int ano,
                                                  int corte, std::string& paso);

struct FilaKardex {
  std::string tipo;
  std::string numero;
  int fecha = 0;  // yyyymmdd
  std::string tercero;
  Decimal cantidad;
  Decimal costoUni;
  Decimal costoTotal;
  Decimal saldo;
  std::string lote;   // lot (or serial) shown in "Lote"
  std::string vence;  // yyyymmdd of the lot, or the serial's engine
  long long idDet = 0;
  long long idLot = 0;
  long long idSer = 0;
  std::string comenta;
  long long idCab = 0;
};

struct Kardex {
  std::vector<FilaKardex> filas;
  Decimal cantidad;  // the year's quantity balance
  Decimal costo;     // cost balance
  Decimal promedio;  // cost over quantity, cut to two decimals, without sign
  int siser = 0;     // the product's flags, as the last row read gives them
  int silote = 0;
};

// Every movement of the product in the warehouse during the year, in date,
// time and line order, each line's quantity counted once in the running
// balance.
Kardex leerKardex(data::Connection& c, long long empresa, int bodega, const std::string& producto,
                  int ano, std::string& paso);
// The same into `k`, row by row: a failure part way leaves in it the rows
// read before it.
void leerKardex(data::Connection& c, long long empresa, int bodega, const std::string& producto,
                int ano, std::string& paso, Kardex& k);

// yyyymmdd of a date text as the database gives it (yyyy-mm-dd); 0 for none.
int fechaNumero(const std::string& texto);

}  // namespace teskal::stockview
