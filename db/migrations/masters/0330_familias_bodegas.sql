-- The product classes' accounting (contab, the accounts of subgroups and
-- groups), the family's adjustment accounts, the warehouses' production roles,
-- the group's default components, the products' unification and application
-- lists and the texts of the process-information window.
ALTER TABLE mae_prod_sub
  ADD COLUMN IF NOT EXISTS contab TINYINT UNSIGNED NOT NULL DEFAULT 0 AFTER nombre,
  ADD COLUMN IF NOT EXISTS puc_compra VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_cdev VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_cdes VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_ret_renta VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_ret_iva VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_ret_iva_rs VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_ret_ica VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_ingreso VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_vman VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_vdev VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_vdes VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_inv VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_cos VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_ant_renta VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_ant_iva VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_ant_ica VARCHAR(20) NOT NULL DEFAULT '';

ALTER TABLE mae_prod_gru
  ADD COLUMN IF NOT EXISTS contab TINYINT UNSIGNED NOT NULL DEFAULT 0 AFTER nombre,
  ADD COLUMN IF NOT EXISTS puc_compra VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_cdev VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_cdes VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_ret_renta VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_ret_iva VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_ret_iva_rs VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_ret_ica VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_ingreso VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_vman VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_vdev VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_vdes VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_inv VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_cos VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_ant_renta VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_ant_iva VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_ant_ica VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_fab_mp VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_fab_pp VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_fab_pt VARCHAR(20) NOT NULL DEFAULT '';

-- The family had its accounts already; it gains contab, the mandate account and
-- the three adjustment accounts the adjustments post to.
ALTER TABLE mae_prod_fam
  ADD COLUMN IF NOT EXISTS contab TINYINT UNSIGNED NOT NULL DEFAULT 0 AFTER nombre,
  ADD COLUMN IF NOT EXISTS puc_vman VARCHAR(20) NOT NULL DEFAULT '' AFTER puc_ingreso,
  ADD COLUMN IF NOT EXISTS puc_aji_deb VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_aji_cre VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_aji_cos VARCHAR(20) NOT NULL DEFAULT '';
-- A family that carries accounts has been posting with them.
UPDATE mae_prod_fam SET contab = 1
 WHERE CONCAT(puc_compra, puc_cdev, puc_cdes, puc_ret_renta, puc_ret_iva, puc_ret_ica, puc_ingreso,
              puc_vdev, puc_vdes, puc_inv, puc_cos, puc_ant_renta, puc_ant_iva, puc_ant_ica,
              puc_ret_iva_rs, puc_fab_mp, puc_fab_pp, puc_fab_pt) <> '';

-- bodpedidos: sales from the warehouse go to production (then controlinv is 0);
-- bodMP, bodPP, bodPT: its production role.
ALTER TABLE mae_bodegas
  ADD COLUMN IF NOT EXISTS bodMP TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS bodPP TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS bodPT TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS bodpedidos TINYINT UNSIGNED NOT NULL DEFAULT 0;

-- The work rows of the product and group components: four more quantities.
ALTER TABLE tmp_promp
  ADD COLUMN IF NOT EXISTS tmp_canmp1 DECIMAL(12,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_canmp2 DECIMAL(12,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_canmp3 DECIMAL(12,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_canmp4 DECIMAL(12,3) NOT NULL DEFAULT 0;

-- The raw materials a group's products are made of by default; mp_valor is the
-- order of the component.
CREATE TABLE IF NOT EXISTS mae_prod_grump (
  empresa INT UNSIGNED NOT NULL,
  mp_codigo VARCHAR(20) NOT NULL,
  mp_codigo_mp VARCHAR(20) NOT NULL,
  mp_cantidad DECIMAL(12,3) NOT NULL DEFAULT 0,
  mp_valor DECIMAL(13,2) NOT NULL DEFAULT 0,
  mp_cantidadp1 DECIMAL(12,3) NOT NULL DEFAULT 0,
  mp_cantidadp2 DECIMAL(12,3) NOT NULL DEFAULT 0,
  mp_cantidadp3 DECIMAL(12,3) NOT NULL DEFAULT 0,
  mp_cantidadp4 DECIMAL(12,3) NOT NULL DEFAULT 0,
  PRIMARY KEY (empresa, mp_codigo, mp_codigo_mp)
);

-- The products a product unifies (replaces) and the models it applies to.
CREATE TABLE IF NOT EXISTS mae_productos_unif (
  empresa INT UNSIGNED NOT NULL,
  art_codigo VARCHAR(20) NOT NULL,
  unif_codigo VARCHAR(20) NOT NULL,
  PRIMARY KEY (empresa, art_codigo, unif_codigo)
);
CREATE TABLE IF NOT EXISTS mae_productos_mod (
  empresa INT UNSIGNED NOT NULL,
  art_codigo VARCHAR(20) NOT NULL,
  mod_codigo VARCHAR(20) NOT NULL,
  PRIMARY KEY (empresa, art_codigo, mod_codigo)
);

-- The explanation of each bulk process, shown by the information window.
CREATE TABLE IF NOT EXISTS ref_informa (
  inf_cod VARCHAR(20) NOT NULL PRIMARY KEY,
  inf_titulo VARCHAR(200) NOT NULL DEFAULT '',
  inf_informa TEXT NOT NULL
);
INSERT IGNORE INTO ref_informa (inf_cod, inf_titulo, inf_informa) VALUES
('mae_prod_precios1', 'Actualización de precios de venta por margen sobre costo',
 'Recalcula los precios de venta 1 a 6 de los productos de la empresa a partir del costo de la última compra.\r\n\r\nSe actualizan los productos de la familia, el grupo y el subgrupo elegidos (una lista en blanco no filtra) que tengan costo mayor que cero.\r\n\r\nPara cada precio con margen mayor que cero el precio es el costo más el margen (costo x (1 + margen / 100)); si el producto tiene el IVA incluido en el precio se le suma además el IVA de su tarifa. El resultado se redondea al centavo. Un margen en 0.00 deja el precio como está.'),
('mae_prod_precios2', 'Actualización de precios de venta desde un archivo xls',
 'Toma los precios de venta de una hoja de cálculo (.xls o .xlsx, primera hoja). La fila 1 lleva los títulos de las columnas; los datos van desde la fila 2 hasta la primera fila sin código.\r\n\r\nDigite para cada campo el número de la columna que lo contiene (0 si no está en el archivo). El producto se busca por su código y, si no existe, por el código de barras.\r\n\r\nUn nombre no vacío reemplaza el nombre del producto; un precio mayor que 0.00 reemplaza su precio y 0.00 lo deja. Las listas de unificación y de aplicación, separadas por el carácter indicado, reemplazan las del producto.\r\n\r\nTodo el archivo se actualiza en una sola operación: si una fila falla no se cambia nada. Al terminar se listan las filas cuyo producto no se encontró.');
