-- The NIIF company's books of the year: every ledger voucher the demo wrote
-- for the demo company carried into company 2 by the synchronisation
-- ("Importar Transacciones PCGA"), so "Informes NIIF" and the comparative
-- trial balance have both books to read. Named to load last: after every
-- file that writes the year's vouchers.
CALL sp_kernel_copiar_niif(1, 2, MAKEDATE(YEAR(CURDATE()), 1),
                           MAKEDATE(YEAR(CURDATE()) + 1, 1) - INTERVAL 1 DAY);

-- Its counters go on past the numbers the synchronisation carried, so a
-- voucher numbered in company 2 never repeats one of them.
EXECUTE IMMEDIATE CONCAT(
  'UPDATE mae_comprobantes t',
  '  JOIN (SELECT mov_tipo AS tipo, MAX(CAST(mov_num AS UNSIGNED)) AS ultimo FROM movctb_cab_',
  YEAR(CURDATE()), ' WHERE empresa = 2 GROUP BY mov_tipo) u ON u.tipo = t.com_cod',
  '   SET t.com_prox = GREATEST(t.com_prox, u.ultimo + 1)',
  ' WHERE t.empresa = 2');
