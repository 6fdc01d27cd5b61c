-- The NIIF company's books of the year: every ledger voucher the demo wrote
-- for the demo company carried into company 2 by the synchronisation
-- ("Importar Transacciones PCGA"), so "Informes NIIF" and the comparative
-- trial balance have both books to read. Named to load last: after every
-- file that writes the year's vouchers.
CALL sp_proceso_syncniif(1, 2, MAKEDATE(YEAR(CURDATE()), 1),
                         MAKEDATE(YEAR(CURDATE()) + 1, 1) - INTERVAL 1 DAY);
