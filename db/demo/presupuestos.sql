-- A budget of the demo company for this year: the administration expenses
-- (majors 5, 51, 5105, 5135 and the posting accounts 510506, 513505,
-- 513525), the responsible one of the employees, each posting line spread
-- evenly over the months and every major the sum of the accounts under it.
-- Written once with the rest of the demo.
SET @presup_anio = YEAR(CURDATE());

INSERT INTO presup_cab (empresa, presup_ano, presup_nom, presup_fec, presup_responsable,
                        presup_usuario)
VALUES (1, @presup_anio, 'GASTOS DE ADMINISTRACIÓN', CONCAT(@presup_anio, '/01/02'), 80234561,
        'admin');
SET @presup_cab = LAST_INSERT_ID();

INSERT INTO presup_det (cab_id, lpresup_cta, lpresup_mskcta, lpresup_00, lpresup_01, lpresup_02,
                        lpresup_03, lpresup_04, lpresup_05, lpresup_06, lpresup_07, lpresup_08,
                        lpresup_09, lpresup_10, lpresup_11, lpresup_12, lpresup_nivel, lpresup_ma)
SELECT @presup_cab, RPAD(l.cod, 20, '0'), l.msk, l.mes * 12, l.mes, l.mes, l.mes, l.mes, l.mes,
       l.mes, l.mes, l.mes, l.mes, l.mes, l.mes, l.mes, l.nivel, l.ma
  FROM (SELECT '5' cod, '5 ' msk, 6300000 mes, 1 nivel, 'May' ma
        UNION ALL SELECT '51', '5 1 ', 6300000, 2, 'May'
        UNION ALL SELECT '5105', '5 1 05 ', 4500000, 3, 'May'
        UNION ALL SELECT '510506', '5 1 05 06 ', 4500000, 4, 'Aux'
        UNION ALL SELECT '5135', '5 1 35 ', 1800000, 3, 'May'
        UNION ALL SELECT '513505', '5 1 35 05 ', 1200000, 4, 'Aux'
        UNION ALL SELECT '513525', '5 1 35 25 ', 600000, 4, 'Aux') l;
