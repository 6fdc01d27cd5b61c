-- The demo company's service station: its provider settings (the client
-- secret is typed in "Configura Conexión EDS": it is stored sealed with the
-- installation's key, which the demo cannot know) and the accounts of its
-- payment forms. The provider's answers are the stand-in's files in eds/.
INSERT IGNORE INTO eds_config (empresa, client_id, client_secret, grant_type, scope, branch_id)
VALUES (1, 'demo-andina-eds', '', 'client_credentials', 'sales products clients', 'EDS-001');
INSERT IGNORE INTO eds_cuentas_fpago (empresa, eds_cod_pago, eds_nom_pago, eds_teskal_cuenta)
VALUES (1, 'EF', 'EFECTIVO', '110505'), (1, 'TD', 'TARJETA DEBITO', '111005'),
       (1, 'CR', 'CREDITO', '130505');
