-- The credits account of the instalments demo (movimientos_cuotas.sql) is a
-- receivable and a payment form, as the refinancing form reads a credit's
-- open documents: credit 4's instalments "4-1" to "4-3" can be refinanced,
-- their interest deferred on 270505. After movimientos_cuotas.sql.
UPDATE mae_puc SET puc_tipo_cxc = 1, puc_tipo_fpago = 1
 WHERE empresa = 1 AND puc_ano = YEAR(CURDATE()) AND puc_cod = RPAD('130510', 20, '0');
