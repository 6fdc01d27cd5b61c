-- The exogenous formats of the demo chart, for TeskalPOS's "Información
-- Exógena": services paid (ASEO Y VIGILANCIA and the withholding on
-- services, concept 5004 of format 1001), the sales of other products as
-- gross income (concept 4001 of 1007) and the customers' balance (concept
-- 1315 of 1008), in the current year's chart of both books.
UPDATE mae_puc SET puc_exoformato = '1001', puc_exoconcepto = '5004'
 WHERE empresa IN (1, 2) AND puc_ano = YEAR(CURDATE()) AND puc_cod IN (RPAD('513505', 20, '0'),
                                                          RPAD('236525', 20, '0'));
UPDATE mae_puc SET puc_exoformato = '1007', puc_exoconcepto = '4001'
 WHERE empresa IN (1, 2) AND puc_ano = YEAR(CURDATE()) AND puc_cod = RPAD('413595', 20, '0');
UPDATE mae_puc SET puc_exoformato = '1008', puc_exoconcepto = '1315'
 WHERE empresa IN (1, 2) AND puc_ano = YEAR(CURDATE()) AND puc_cod = RPAD('130505', 20, '0');
-- The formats name a company by its business name: the demo's companies
-- (identification type 31) carry theirs.
UPDATE mae_terceros SET TER_RSOCIAL = LEFT(TER_NOMBRE, 120)
 WHERE TER_CLASE_NIT = '31' AND TER_RSOCIAL = '';
