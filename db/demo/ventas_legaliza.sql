-- The return of delivered goods comes back under the demo's store entry.
UPDATE mae_comprobantes SET com_rem_retorno = 1 WHERE empresa = 1 AND com_cod = 'EA';
