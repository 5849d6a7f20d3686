package com.crumbwise.bridge;

/** Writes the small JSON objects the host answers with. */
public final class JsonText {
    private JsonText() {
    }

    public static String quote(String text) {
        StringBuilder out = new StringBuilder("\"");
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            switch (c) {
                case '"': out.append("\\\""); break;
                case '\\': out.append("\\\\"); break;
                case '\n': out.append("\\n"); break;
                case '\r': out.append("\\r"); break;
                case '\t': out.append("\\t"); break;
                default:
                    if (c < 0x20) {
                        out.append(String.format("\\u%04x", (int) c));
                    } else {
                        out.append(c);
                    }
            }
        }
        return out.append('"').toString();
    }

    /** A JSON object written member by member, in order. */
    public static final class Obj {
        private final StringBuilder out = new StringBuilder("{");

        private Obj member(String name, String json) {
            if (out.length() > 1) out.append(',');
            out.append(quote(name)).append(':').append(json);
            return this;
        }

        public Obj put(String name, String value) {
            return member(name, quote(value));
        }

        public Obj put(String name, boolean value) {
            return member(name, Boolean.toString(value));
        }

        public Obj put(String name, long value) {
            return member(name, Long.toString(value));
        }

        /** {@code json} is JSON text already. */
        public Obj raw(String name, String json) {
            return member(name, json);
        }

        @Override
        public String toString() {
            return out.toString() + "}";
        }
    }
}
