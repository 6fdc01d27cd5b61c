-- The point of sale's receivables' balances build their statement in the
-- form: the routine that built it is gone.
DROP PROCEDURE IF EXISTS sp_reporte_tessaldoc_caja;
