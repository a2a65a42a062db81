/*
 * Builds one GLSL program per shading mode from text in a fixed order: a version line, a
 * CLAMP_DIFFUSE define when the mode's rule asks for it, the shared lighting function, the
 * projection for vertex shaders only, then the mode's own shader. GlPrograms links them all at
 * construction. Use makes one current and sets its uniforms. LightingOf turns the parameter texts
 * into those uniforms in single precision, through the same steps that derive a press's lighting.
 * A context must be current when constructing, using and destroying programs.
 */
#include "bench/GlShading.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <string>

#include "bench/GlContext.h"
#include "geometry/Numbers.h"
#include "lighting/Illumination.h"
#include "surface/Color.h"

namespace velmora {

namespace {

// Mesh units to clip space: (x + 300, z + 250) is the picture pixel, and
// picture rows grow with clip-space y, so that the framebuffer's first row
// read back is the picture's top row.
std::string Projection() {
    // std::to_string writes a fixed decimal such as "300.000000", which the shader reads as a
    // float literal.
    const auto number = [](double value) { return std::to_string(value); };
    // pixel / size * 2 - 1 maps pixel 0 to -1, half the width to 0 and the full width to +1; z is
    // 0 and w is 1, so there is no perspective and no depth.
    return "vec4 Project(vec3 p) {\n"
           "    vec2 pixel = vec2(p.x + " + number(numbers::kCentreX) + ", p.z + " + number(numbers::kCentreY) +
           ");\n"
           "    return vec4(pixel / vec2(" + number(numbers::kPictureWidth) + ", " +
           number(numbers::kPictureHeight) + ") * 2.0 - 1.0, 0.0, 1.0);\n"
           "}\n";
}

// The reflection model for a unit normal, with the viewer on +y.
// FloorAtAmbient: N.L signed, each channel lifted to its ambient product;
// ClampDiffuse: N.L clamped at zero, no floor. Both capped at 1.
constexpr const char* kLighting = R"(
uniform vec3 light;
uniform vec3 ambient;
uniform vec3 diffuse;
uniform vec3 specular;
uniform vec3 lightColour;
uniform float exponent;
const vec3 view = vec3(0.0, 1.0, 0.0);

vec3 Lit(vec3 N) {
    float NL = dot(N, light);
    vec3 R = normalize(2.0 * NL * N - light);
    float RV = max(dot(R, view), 0.0);
#ifdef CLAMP_DIFFUSE
    NL = max(NL, 0.0);
#endif
    vec3 colour = ambient + lightColour * (diffuse * NL + specular * pow(RV, exponent));
#ifndef CLAMP_DIFFUSE
    colour = max(colour, ambient);
#endif
    return min(colour, 1.0);
}
)";

// Both pointers refer to raw string literals, which live for the whole program.
struct ShaderPair {
    const char* vertex;
    const char* fragment;
};

// The shaders' own parts, after the version line, the rule and the shared
// functions.
ShaderPair ShadersOf(Mode mode) {
    // Phong and Count both fall through to the shaders after the switch.
    switch (mode) {
    case Mode::Wireframe:
        // Nothing is lit; the fragment colour is the pen uniform that Use sets.
        return {R"(
layout(location = 0) in vec3 position;
void main() { gl_Position = Project(position); }
)",
                R"(
uniform vec3 pen;
out vec4 colour;
void main() { colour = vec4(pen, 1.0); }
)"};
    // A flat output takes its value from the provoking vertex, which by GL's default is a
    // triangle's last; BuildMeshData ends each triangle on the vertex that carries the quad's face
    // normal.
    case Mode::Flat:
        return {R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 faceNormal;
flat out vec3 faceColour;
void main() {
    gl_Position = Project(position);
    faceColour = Lit(faceNormal);
}
)",
                R"(
flat in vec3 faceColour;
out vec4 colour;
void main() { colour = vec4(faceColour, 1.0); }
)"};
    // The normalized position serves as the vertex normal; the lit colour is then interpolated
    // across the triangle.
    case Mode::Gouraud:
        return {R"(
layout(location = 0) in vec3 position;
out vec3 vertexColour;
void main() {
    gl_Position = Project(position);
    vertexColour = Lit(normalize(position));
}
)",
                R"(
in vec3 vertexColour;
out vec4 colour;
void main() { colour = vec4(vertexColour, 1.0); }
)"};
    // Interpolation does not keep vectors at unit length, so the Phong fragment shader normalizes
    // the raw position again.
    case Mode::Phong:
    case Mode::Count:
        break;
    }
    // Phong: the vertices themselves are the normals, made unit per fragment.
    return {R"(
layout(location = 0) in vec3 position;
out vec3 normal;
void main() {
    gl_Position = Project(position);
    normal = position;
}
)",
            R"(
in vec3 normal;
out vec4 colour;
void main() { colour = vec4(Lit(normalize(normal)), 1.0); }
)"};
}

// The log buffer is zero-filled, so it is terminated even when the driver writes nothing. The
// shader is deleted before the throw, and mode only names it in the message.
unsigned Compile(GLenum kind, const std::string& source, std::string_view mode) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw GlUnavailable("the " + std::string(mode) + " shader was refused: " + log);
    }
    return shader;
}

unsigned Link(Mode mode) {
    // Assumes FindMode has an entry for every mode linked.
    const ModeInfo& info = *FindMode(mode);
    const ShaderPair own = ShadersOf(mode);
    // The define must come before kLighting so that its #ifdef and #ifndef see it.
    const std::string rule = info.rule == ShadingVariant::ClampDiffuse ? "#define CLAMP_DIFFUSE\n" : "";
    // GLSL requires the version line first. Both stages get the lighting code, though only some of
    // them call Lit.
    const std::string head = "#version 330 core\n" + rule + kLighting;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, head + Projection() + own.vertex, info.name);
    // Only the vertex stage needs Project, so only it gets the projection.
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, head + own.fragment, info.name);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The shaders stay attached, so deleting them here only flags them; they are freed together
    // with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // On link failure no log is read; the program is deleted and the message names only the mode.
    if (linked != GL_TRUE) {
        glDeleteProgram(program);
        throw GlUnavailable("the " + std::string(info.name) + " shaders do not link");
    }
    return program;
}

void Set(unsigned program, const char* name, const float (&value)[3]) {
    // glUniform silently ignores the location -1 that a missing or unused name returns.
    glUniform3fv(glGetUniformLocation(program, name), 1, value);
}

void Store(float (&to)[3], double x, double y, double z) {
    to[0] = static_cast<float>(x);
    to[1] = static_cast<float>(y);
    to[2] = static_cast<float>(z);
}

}  // namespace

// Reads every parameter into a fresh PanelValues, derives the shading, directions and terms, and
// narrows each double to float.
GlLighting LightingOf(const TextTable& texts) {
    PanelValues values;
    const ShadingParameters p = ShadingOf(values, ReadAllParameters(texts, values));
    const LightAndView directions = Directions(p);
    const LightingTerms terms = TermsOf(p);
    GlLighting lighting{};
    Store(lighting.light, directions.light.x, directions.light.y, directions.light.z);
    Store(lighting.ambient, terms.ambient.red, terms.ambient.green, terms.ambient.blue);
    Store(lighting.diffuse, terms.diffuse.red, terms.diffuse.green, terms.diffuse.blue);
    Store(lighting.specular, terms.specular.red, terms.specular.green, terms.specular.blue);
    Store(lighting.lightColour, terms.light.red, terms.light.green, terms.light.blue);
    lighting.exponent = static_cast<float>(terms.h);
    return lighting;
}

GlPrograms::GlPrograms() {
    // programs_ is indexed by the mode's underlying value, so Use finds a mode's program at the
    // same slot.
    for (Mode mode : kModes) {
        programs_[static_cast<std::size_t>(mode)] = Link(mode);
    }
}

GlPrograms::~GlPrograms() {
    // glDeleteProgram ignores 0, so slots that were never linked are harmless to delete.
    for (unsigned program : programs_) {
        glDeleteProgram(program);
    }
}

// glUniform acts on the current program, so glUseProgram must come before any Set.
void GlPrograms::Use(Mode mode, const GlLighting& lighting) const {
    const unsigned program = programs_[static_cast<std::size_t>(mode)];
    glUseProgram(program);
    // The wireframe program is given only its pen colour and returns early; every other mode
    // receives all six lighting uniforms.
    if (mode == Mode::Wireframe) {
        float pen[3];
        // Each pen channel is scaled from 0 to 255 into 0 to 1.
        Store(pen, kWireBlue.red() / 255.0, kWireBlue.green() / 255.0, kWireBlue.blue() / 255.0);
        Set(program, "pen", pen);
        return;
    }
    Set(program, "light", lighting.light);
    Set(program, "ambient", lighting.ambient);
    Set(program, "diffuse", lighting.diffuse);
    Set(program, "specular", lighting.specular);
    Set(program, "lightColour", lighting.lightColour);
    // The exponent is the only scalar uniform, so it is set apart from the vec3 uniforms.
    glUniform1f(glGetUniformLocation(program, "exponent"), lighting.exponent);
}

}  // namespace velmora
