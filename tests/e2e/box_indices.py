"""The indices of the boxes the scenarios type into, as the program's field tables number them
(first sheet)."""

BOX2 = 10            # box 2 (Versender/Ausführer)
BOX2_NUMBER = 9      # box 2 "Nr." (one line)
BOX8_NUMBER = 17     # box 8 "Nr." (one line)
BOX8 = 18            # box 8 (Empfänger, several lines)
BOX16 = 31           # box 16 (Ursprungsland, one line)
