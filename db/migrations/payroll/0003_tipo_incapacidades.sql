-- The kind of the incapacity concepts, which the incapacities report reads.
INSERT IGNORE INTO ref_nom_tipos (tnom_tip, tnom_nom) VALUES ('INC', 'Incapacidades');
