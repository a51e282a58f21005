#pragma once

#include "project/ProjectData.h"

class ProjectEngines;
class clsInifile;

// The project file: sections "[SetupGlobal]" (site data), "[SetupSubmit]"
// (the engines' lines), "[Postwright]" (view filters), "[SubmitFieldsPane]"
// and "[SubmitFields]" (a count, then id, visibility, tag and value of each
// field).

// Reads the sections in file order into `data`, whose fields hold the
// template: stored values apply to the template's fields of the same id.
// False when no section belongs to a project (a coded file of another kind).
bool readProjectFile(clsInifile &ini, ProjectData &data, ProjectEngines &engines);

// Writes every section; false when a write fails.
bool writeProjectFile(clsInifile &ini, const ProjectData &data, const ProjectEngines &engines);
