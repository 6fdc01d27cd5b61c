-- XML character data back to its text: the five predefined entities decoded,
-- &amp; last so "&amp;lt;" stays "&lt;". ExtractValue leaves them as written.
CREATE OR REPLACE FUNCTION teskalfxmltexto(p_xml TEXT)
  RETURNS TEXT
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
RETURN REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IFNULL(p_xml, ''), '&lt;', '<'), '&gt;', '>'),
                               '&quot;', '"'), '&apos;', ''''), '&amp;', '&');
