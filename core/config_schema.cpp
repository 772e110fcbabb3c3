#include "core/config_schema.h"

namespace core {

// The foreign-key pragma is per connection, so it has to run at every open for the cascades
// below to work.
const char* const kSchemaSql = R"sql(
PRAGMA foreign_keys = ON;

CREATE TABLE IF NOT EXISTS configuration (
    entry INTEGER PRIMARY KEY AUTOINCREMENT,
    date TEXT DEFAULT '',
    title TEXT DEFAULT '',
    version TEXT DEFAULT '2.0.0',
    license INTEGER DEFAULT NULL,
    max_power INTEGER DEFAULT 80,
    optional_filter_installed INTEGER DEFAULT 0,
    use_internal_tuner INTEGER DEFAULT 0,
    tune_power INTEGER DEFAULT 10,
    max_threads INTEGER DEFAULT 8,
    guard_limit INTEGER DEFAULT 100,
    refresh_rate REAL DEFAULT 0.1,
    timeout_in_band REAL DEFAULT 0.05,
    timeout_out_band REAL DEFAULT 0.05,
    multiple_write_delay REAL DEFAULT 0.01,
    multiple_read_delay REAL DEFAULT 0.02,
    update_cache_time REAL DEFAULT 0.2,
    hide_time REAL DEFAULT 10.0,
    radio_com_host TEXT DEFAULT 'localhost',
    radio_com_port INTEGER DEFAULT 4532,
    mousewheel_freq_step INTEGER DEFAULT 100,
    call_sign TEXT DEFAULT '',
    contour_center INTEGER DEFAULT 1500
);

CREATE TABLE IF NOT EXISTS ports (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    config_id INTEGER NOT NULL REFERENCES configuration(entry) ON DELETE CASCADE,
    port_type TEXT NOT NULL,
    port_name TEXT DEFAULT 'NONE',
    baud_rate INTEGER,
    data_bits INTEGER DEFAULT 8,
    parity TEXT DEFAULT 'None',
    stop_bits TEXT DEFAULT '1',
    signal_mode TEXT DEFAULT 'None',
    flow_control TEXT DEFAULT 'None',
    UNIQUE(config_id, port_type)
);

CREATE TABLE IF NOT EXISTS band_edges (
    mode_number TEXT PRIMARY KEY NOT NULL,
    mode_name TEXT NOT NULL,
    lower_limit INTEGER NOT NULL,
    upper_limit INTEGER NOT NULL
);

CREATE TABLE IF NOT EXISTS freq_list (
    entry_no INTEGER PRIMARY KEY AUTOINCREMENT,
    lower_limit TEXT NOT NULL,
    upper_limit TEXT NOT NULL,
    modes TEXT NOT NULL,
    band TEXT NOT NULL DEFAULT '0',
    int_lower_limit INTEGER,
    band_no TEXT,
    license INTEGER
);

CREATE TABLE IF NOT EXISTS license_type (
    l_index INTEGER PRIMARY KEY AUTOINCREMENT,
    license TEXT NOT NULL UNIQUE
);

CREATE TABLE IF NOT EXISTS mode (
    number INTEGER,
    mode_name TEXT PRIMARY KEY NOT NULL,
    y_mode TEXT NOT NULL DEFAULT '0',
    show TEXT DEFAULT '0',
    mode_code TEXT DEFAULT '0',
    perm INTEGER NOT NULL
);

CREATE TABLE IF NOT EXISTS preferred_freq (
    row_no INTEGER PRIMARY KEY AUTOINCREMENT,
    band TEXT NOT NULL,
    mode TEXT NOT NULL,
    freq INTEGER NOT NULL DEFAULT 0,
    cmd TEXT NOT NULL,
    name TEXT
);

CREATE TABLE IF NOT EXISTS pref_cmds (
    row_no INTEGER PRIMARY KEY AUTOINCREMENT,
    pref_col INTEGER NOT NULL REFERENCES preferred_freq(row_no) ON DELETE CASCADE,
    cmd TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS externals (
    row_no INTEGER PRIMARY KEY AUTOINCREMENT,
    group_no INTEGER NOT NULL DEFAULT 0,
    app TEXT,
    group_name TEXT NOT NULL DEFAULT 'None',
    auto_start INTEGER DEFAULT 0,
    config_no INTEGER NOT NULL,
    UNIQUE(group_no, config_no)
);

CREATE TABLE IF NOT EXISTS external_ports (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    group_no INTEGER NOT NULL,
    config_no INTEGER NOT NULL,
    port_type TEXT NOT NULL,
    port_name TEXT DEFAULT 'NONE',
    baud_rate INTEGER,
    data_bits INTEGER DEFAULT 8,
    parity TEXT DEFAULT 'None',
    stop_bits TEXT DEFAULT '1',
    signal_mode TEXT,
    UNIQUE(group_no, config_no, port_type),
    FOREIGN KEY (group_no, config_no) REFERENCES externals(group_no, config_no) ON DELETE CASCADE
);

CREATE TABLE IF NOT EXISTS external_apps (
    row INTEGER PRIMARY KEY AUTOINCREMENT,
    group_no INTEGER NOT NULL,
    app_name TEXT NOT NULL,
    app_path TEXT NOT NULL,
    wait_after_start INTEGER NOT NULL DEFAULT 0,
    start_order INTEGER NOT NULL DEFAULT 0,
    start_minimized INTEGER NOT NULL DEFAULT 0,
    config_no INTEGER NOT NULL,
    extern_no INTEGER,
    FOREIGN KEY (group_no, config_no) REFERENCES externals(group_no, config_no) ON DELETE CASCADE
);

CREATE TABLE IF NOT EXISTS ext_cmd_list (
    p_key INTEGER PRIMARY KEY AUTOINCREMENT,
    ext_number INTEGER NOT NULL DEFAULT -1,
    number INTEGER,
    radio_cmd TEXT
);

CREATE TABLE IF NOT EXISTS scan (
    row INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE,
    freq1 INTEGER NOT NULL,
    freq2 INTEGER NOT NULL,
    is_vfo_a INTEGER NOT NULL,
    is_scan_up INTEGER NOT NULL,
    mode TEXT NOT NULL,
    step INTEGER NOT NULL,
    rate REAL NOT NULL,
    s_min INTEGER NOT NULL
);

CREATE TABLE IF NOT EXISTS morse (
    character TEXT PRIMARY KEY NOT NULL,
    units INTEGER NOT NULL
);
)sql";

}  // namespace core
