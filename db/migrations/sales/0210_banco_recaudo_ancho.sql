-- The collecting bank of an invoice and the reason of a return, kept in
-- cab_banco_recaudo, take up to 100 characters, as the forms give them and
-- the print reads them; the column held 50, and the server cut the rest.
CALL sp_alterar_tablas_anio('movinv_cab_tpl',
                            'MODIFY cab_banco_recaudo VARCHAR(100) NOT NULL DEFAULT ''''');
