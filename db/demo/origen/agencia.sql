-- The travel agency's own sales system (demo company 11, kind "zaraveva"),
-- which Teskal reaches through ODBC with the company's av_conex row: a
-- database of its own on the same server, made once by ./teskal run
-- (tools/run_folders.sh), which also makes its account, with a password of
-- its own sealed into av_conex. Only what Teskal asks of it: the invoices'
-- summary ("Resumen Facturas de Origen"), the invoices to import (none
-- pending in the demo) and the third parties Teskal sends it.

-- The invoices it issued: this month's and last month's, to the demo's
-- customers of company 11.
CREATE TABLE IF NOT EXISTS facturas (
  orden INT PRIMARY KEY, dia DATE NOT NULL, numero VARCHAR(30), fecha VARCHAR(10),
  nitcli VARCHAR(40), nomcli VARCHAR(80), provcode VARCHAR(20), proveedor VARCHAR(80),
  numtkt VARCHAR(20), pasajero VARCHAR(80), ruta VARCHAR(20), clase VARCHAR(5),
  fare DECIMAL(16,2), iva DECIMAL(16,2), tasa DECIMAL(16,2), combust DECIMAL(16,2),
  penalidad DECIMAL(16,2), otros DECIMAL(16,2), ta DECIMAL(16,2), ivata DECIMAL(16,2),
  descto DECIMAL(16,2), total DECIMAL(16,2), observacion VARCHAR(400), lenobserva INT);

INSERT IGNORE INTO facturas
SELECT f.orden, f.dia, f.numero, DATE_FORMAT(f.dia, '%d/%m/%Y'), f.nitcli, f.nomcli, f.provcode,
       f.proveedor, f.numtkt, f.pasajero, f.ruta, f.clase, f.fare, ROUND(f.fare * 0.19, 2), f.tasa,
       0, 0, 0, f.ta, ROUND(f.ta * 0.19, 2), 0,
       f.fare + ROUND(f.fare * 0.19, 2) + f.tasa + f.ta + ROUND(f.ta * 0.19, 2), f.observacion,
       CHAR_LENGTH(f.observacion)
  FROM (SELECT 1 orden, CURDATE() - INTERVAL (DAYOFMONTH(CURDATE()) + 3) DAY dia,
               'AV-20451' numero, '900444111-1' nitcli, 'AEROLÍNEA DEL CARIBE S.A.' nomcli,
               'AC' provcode, 'AEROLÍNEA DEL CARIBE' proveedor, '7292450011' numtkt,
               'RESTREPO/ANDRÉS MR' pasajero, 'BOG/CTG' ruta, 'Y' clase, 385000.00 fare,
               45800.00 tasa, 25000.00 ta, 'Viaje de negocios, ida y regreso' observacion
        UNION ALL
        SELECT 2, CURDATE() - INTERVAL (DAYOFMONTH(CURDATE()) + 1) DAY, 'AV-20452',
               '900444222-9', 'HOTEL BOCAGRANDE S.A.S.', 'AC', 'AEROLÍNEA DEL CARIBE',
               '7292450012', 'MARTÍNEZ/LAURA MRS', 'CTG/MIA', 'Y', 1240000.00, 98500.00,
               40000.00, 'Grupo de convención, primer pasajero'
        UNION ALL
        SELECT 3, CURDATE() - INTERVAL (DAYOFMONTH(CURDATE()) + 1) DAY, 'AV-20453',
               '900444222-9', 'HOTEL BOCAGRANDE S.A.S.', 'AC', 'AEROLÍNEA DEL CARIBE',
               '7292450013', 'GÓMEZ/LUCÍA MRS', 'CTG/MIA', 'Y', 1240000.00, 98500.00, 40000.00,
               'Grupo de convención, segundo pasajero'
        UNION ALL
        SELECT 4, CURDATE() - INTERVAL (DAYOFMONTH(CURDATE()) - 1) DAY, 'AV-20454',
               '900444111-1', 'AEROLÍNEA DEL CARIBE S.A.', 'AC', 'AEROLÍNEA DEL CARIBE',
               '7292450014', 'RESTREPO/ANDRÉS MR', 'BOG/MAD', 'C', 4350000.00, 212000.00,
               60000.00, '') f;

-- The summary of the invoices of a date range ('yyyy/mm/dd'), for the
-- customers of the condition Teskal sends ("rtrim(' AND ( cab_nit =  123 OR
-- cab_nit =  456) ')", "rtrim(' ')" for all): matched here on the customers'
-- numbers, never run as SQL.
CREATE OR REPLACE PROCEDURE SP_Teskalrep_facturas(IN desde VARCHAR(20), IN hasta VARCHAR(20),
                                                  IN filtro VARCHAR(600))
  SQL SECURITY DEFINER
  SELECT numero, fecha, nitcli, nomcli, provcode, proveedor, numtkt, pasajero, ruta, clase, fare,
         iva, tasa, combust, penalidad, otros, ta, ivata, descto, total, observacion, lenobserva
    FROM facturas
   WHERE dia BETWEEN STR_TO_DATE(desde, '%Y/%m/%d') AND STR_TO_DATE(hasta, '%Y/%m/%d')
     AND (IFNULL(filtro, '') NOT LIKE '%cab_nit%'
          OR filtro REGEXP CONCAT('cab_nit = +', SUBSTRING_INDEX(nitcli, '-', 1), '([^0-9]|$)'))
   ORDER BY orden;

-- The invoices waiting to be imported as Teskal's electronic invoices: none
-- in the demo (the agency issues them from Teskal itself).
CREATE TABLE IF NOT EXISTS facturas_estandar (
  orden INT PRIMARY KEY, fecha DATE, InvoiceNumber VARCHAR(20), InvoiceDate VARCHAR(10),
  ExpirationDate VARCHAR(10), AmadeusValidationValue VARCHAR(30), CustomerDocument VARCHAR(50),
  cencosCliente VARCHAR(100), TMR DECIMAL(16,4), Observation TEXT, SubproductTypeID VARCHAR(20),
  iva INT, Total DECIMAL(16,2), FarewithTaxes DECIMAL(16,2), ForeignFare DECIMAL(16,2),
  linea1 VARCHAR(500), linea2 VARCHAR(500), linea3 VARCHAR(500), nomImpuesto VARCHAR(500),
  SupplierDocument VARCHAR(20), TotFactura DECIMAL(16,2), AmadeusIataCode VARCHAR(10));

CREATE OR REPLACE PROCEDURE sp_FacturaEstandarG(IN desde VARCHAR(10), IN hasta VARCHAR(10),
                                                IN modo INT)
  SQL SECURITY DEFINER
  SELECT InvoiceNumber, InvoiceDate, ExpirationDate, AmadeusValidationValue, CustomerDocument,
         cencosCliente, TMR, Observation, SubproductTypeID, iva, Total, FarewithTaxes,
         ForeignFare, linea1, linea2, linea3, nomImpuesto, SupplierDocument, TotFactura,
         AmadeusIataCode
    FROM facturas_estandar
   WHERE fecha BETWEEN STR_TO_DATE(desde, '%Y/%m/%d') AND STR_TO_DATE(hasta, '%Y/%m/%d')
     AND modo = 1
   ORDER BY orden;

-- The third parties Teskal sends when the agency saves one.
CREATE TABLE IF NOT EXISTS ThirdParties (
  id INT AUTO_INCREMENT PRIMARY KEY, DocumentNumber BIGINT, DocumentTypeID INT,
  FirstName VARCHAR(50), LastName VARCHAR(50), PhoneNumber VARCHAR(20), Address VARCHAR(50),
  MobilePhoneNumber VARCHAR(20), Email VARCHAR(200), CodeDANE VARCHAR(5), CountryID VARCHAR(3),
  ActividadEconomica VARCHAR(6), Naturaleza VARCHAR(10), TaxPayerTypeID INT,
  CityIataCode VARCHAR(3));
