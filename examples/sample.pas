(* A sample module in the small structured language of PAS2C. *)
MODULE Demo;

(* Adds the even numbers up to n, twice, and stores the sum. *)
PROCEDURE Sum(n, limit: INTEGER; res: ^INTEGER);
VAR
  i, total: INTEGER;
  done: BOOLEAN;
BEGIN
  total := 0;  (* running total *)
  done := FALSE;
  TRACE;
  FOR i := 1 TO n DO
    IF (i MOD 2 = 0) AND NOT done THEN
      total := total + i * 2;
    ELSE
      total := total - -1;
    END;
    IF total > limit THEN
      done := TRUE;
    END;
  END;
  res^ := total;
  IF res^ > 100 THEN
    TRACE;
  END;
END Sum;

procedure Countdown(k: integer);
begin
  while k <> 0 do
    write(k, k * k);
    k := k - 1;
  end;
  for k := 3 downto 1 do
    trace;
  end;
end Countdown;

BEGIN
  TRACE;
  Countdown(3);
END Demo.
