-- The notes of an invoice are found by their control document: a key for it
-- in every year's headers.
CALL sp_alterar_tablas_anio('movinv_cab_tpl',
  'ADD KEY IF NOT EXISTS ix_movinv_cab_control (empresa, cab_ctrl_doc, cab_ctrl_num)');
