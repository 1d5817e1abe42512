"""The registry files the program writes, in Wine's format, read back for the checks."""


def unescape_reg(text):
    """A quoted name or string of a registry file, without its escapes."""
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            i += 1
        out.append(text[i])
        i += 1
    return "".join(out)


def read_registry(path):
    """A registry file in Wine's format: {key path in lower case: {value name in lower case:
    value}}; strings as text, DWORDs as numbers, the default value under ""."""
    keys = {}
    current = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("["):
                current = keys.setdefault(unescape_reg(line[1:line.rindex("]")]).lower(), {})
            elif current is not None and line and line[0] in "\"@":
                if line.startswith("@="):
                    name, raw = "", line[2:]
                else:
                    end = 1
                    while line[end] != '"':
                        end += 2 if line[end] == "\\" else 1
                    name, raw = unescape_reg(line[1:end]), line[end + 2:]
                if raw.startswith('"'):
                    value = unescape_reg(raw[1:-1])
                elif raw.startswith("dword:"):
                    value = int(raw[6:], 16)
                else:
                    value = raw
                current[name.lower()] = value
    return keys
