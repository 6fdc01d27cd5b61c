-- The tax authority's correction concepts of the electronic notes, the reasons
-- the credit and debit note capture offers: credit notes (list '14.2.4') and
-- debit notes (list '14.2.5'), each row only when absent.
-- Source: db/reference/data/dian_conceptos_nota_credito.csv and
-- dian_conceptos_nota_debito.csv (see db/reference/README.md).
INSERT IGNORE INTO ref_dian_fetablasref (tablaref, id, descr) VALUES
  ('14.2.4', '1', 'Devolución parcial de los bienes y/o no aceptación parcial del servicio'),
  ('14.2.4', '2', 'Anulación de factura electrónica'),
  ('14.2.4', '3', 'Rebaja o descuento parcial o total'),
  ('14.2.4', '4', 'Ajuste de precio'),
  ('14.2.4', '5', 'Otros'),
  ('14.2.5', '1', 'Intereses'),
  ('14.2.5', '2', 'Gastos por cobrar'),
  ('14.2.5', '3', 'Cambio del valor'),
  ('14.2.5', '4', 'Otro');
