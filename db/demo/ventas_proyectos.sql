-- The ream of paper is invoiced per project: its invoice lines can be spread
-- over the transport contracts ("Ver/Modificar Proyectos" of the lines grid).
UPDATE mae_productos SET art_proyectos = 1 WHERE empresa = 1 AND art_codigo = 'PA-001';
