#pragma once

#include <QString>

namespace velmora {

// Process-wide values set at start-up, by the login and by a few menu entries
// just before they open their window. Read once at start; never re-read.
struct Session {
    QString data_folder;   // ends with a path separator when the program wrote it
    QString database_file; // data_folder followed directly by "dat_clinic.abs"
    int max_connections = 0;
    bool multi_user = false;

    QString clinic_name;
    QString clinic_address1;
    QString clinic_address2;
    QString clinic_province;
    QString clinic_zip;
    QString clinic_tel;
    QString clinic_fax;
    QString clinic_email;

    QString tax_system; // "0" flat-rate tax, "1" value added tax
    int user_level = 0; // 0 = nobody logged in, 1..5
    int document_mode = 0;
    int stock_window_mode = 0;
    QString buy_report_mode;
    // The database file was found damaged during this run: the exit backup
    // then keeps the good backups instead of copying it over one of them.
    bool database_damaged = false;

    // A file kept beside the database: data_folder followed directly by `name`,
    // with any backslash in `name` turned into the platform's separator.
    QString dataFile(const QString& name) const;
};

} // namespace velmora
