#pragma once
// Registers the company forms with the forms registry: the company selection,
// the company information, backup and compaction.
void registerCompanyForms();
